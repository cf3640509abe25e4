/*
 * Loads a particle emitter from XML and runs one particle system for it while it is active.
 * LoadFromXml reads the description name and the emit kind, and LoadEmitArea may replace that kind
 * with a polygon or a rectangle. Update creates the system on demand through StartSystem, steps
 * it, and drops it once it reports itself stopped. Activate and ResetState only change mActive or
 * drop the system. Update then acts on that state. The running system is never saved: only the
 * active flag is written and read back.
 */
#include "objects/particle_object.h"

#include <algorithm>
#include <cstdlib>

#include "app/data_bounds.h"
#include "app/ini_file.h"
#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "graphics/saved_flags.h"

void TParticleObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mDescription = ReadXmlString(element, "particle", "");
    // Dropping the shared keys makes the next StartSystem read the description under its new name.
    mDescriptionKeys.reset();
    mEmitKind = ReadXmlInt(element, "particletype", kEmitDescription);
    // Must follow the particletype read, because points or a positive size found here override
    // that kind.
    LoadEmitArea(element);
}

// "x.y;x.y;...": the polygon's bounding box becomes the object's place and size. Each coordinate is held
// within kFarBeyondAnyUse, so the box's width (largest - smallest + 1) stays inside int.
void TParticleObject::LoadEmitArea(const TiXmlElement* element) {
    mPoints.clear();
    std::vector<std::string> pieces;
    SplitString(ReadXmlString(element, "points", "").c_str(), ';', pieces);
    const std::string owner = LogOwner("particle");
    const auto coordinate = [&owner](const std::string& text) {
        return HoldInt(std::strtoll(text.c_str(), nullptr, 10), -kFarBeyondAnyUse, kFarBeyondAnyUse, owner, "points");
    };
    for (const std::string& piece : pieces) {
        std::vector<std::string> parts;
        if (SplitString(piece.c_str(), '.', parts) == 2) {
            mPoints.push_back({coordinate(parts[0]), coordinate(parts[1])});
        }
    }
    // Example: "10.20;30.5" gives minX 10, minY 5, maxX 30, maxY 20, so the box is at (10,5) with
    // size 21×16.
    if (mPoints.size() >= 2) {
        int minX = 10000, minY = 10000, maxX = -10000, maxY = -10000;
        for (const ParticleSystem::TPoint& point : mPoints) {
            minX = std::min(minX, point.x);
            minY = std::min(minY, point.y);
            maxX = std::max(maxX, point.x);
            maxY = std::max(maxY, point.y);
        }
        mX = static_cast<float>(minX);
        mY = static_cast<float>(minY);
        mW = static_cast<float>(maxX - minX + 1);
        mH = static_cast<float>(maxY - minY + 1);
        const ParticleSystem::TPoint first = mPoints.front(), last = mPoints.back();
        // The first point is appended as a closing copy only when the last point differs from it
        // in both x and y. For example, first (0,0) and last (5,0) are left as they are.
        if (last.x != first.x && last.y != first.y) {
            mPoints.push_back(first);
        }
    }
    if (!mPoints.empty()) {
        mEmitKind = kEmitPolygon;
    } else if (mW > 0 && mH > 0) {
        mEmitKind = kEmitRectangle;
    }
}

void TParticleObject::Activate(int index, int x, int y) {
    // The old system is deleted at once. Update sees no system while mActive is set and builds a
    // new one at the current place.
    mSystem.reset();
    mActive = true;
}

void TParticleObject::StartSystem() {
    StaticImage* image = GetImage();
    // The description is fetched once per name and kept for later restarts.
    if (!mDescriptionKeys) {
        mDescriptionKeys = ShareParticleDescription(mDescription);
    }
    mSystem = std::make_unique<ParticleSystem>(*mDescriptionKeys, image != nullptr ? image->mTexture : TTextureHandle(),
                                               mDescription);
    if (mEmitKind == kEmitRectangle) {
        mSystem->mAreaType = ParticleSystem::kAreaRectangle;
        mSystem->mAreaWidth = mW;
        mSystem->mAreaHeight = mH;
    } else if (mEmitKind == kEmitPolygon) {
        mSystem->SetEmitPolygon(mPoints);
    }
    // Setting the previous position equal to the current one gives the new system no movement to
    // account for at its start.
    mSystem->mX = mSystem->mPreviousX = mX;
    mSystem->mY = mSystem->mPreviousY = mY;
    mSystem->mStopped = false;
    // The age starts at -1 when the description's lifetime is -1, and at 0 otherwise.
    mSystem->mAge = mSystem->mInfo.lifetime == -1 ? -1.0f : 0.0f;
}

bool TParticleObject::DropStoppedSystem() {
    if (mSystem && mSystem->mStopped) {
        mSystem.reset();
        return true;
    }
    return false;
}

// Emission and ageing run twice a frame, movement once.
bool TParticleObject::Update(float seconds) {
    if (mActive && !mSystem) {
        StartSystem();
    }
    // A zero step skips this block, so the system neither moves nor is switched off by it.
    if (mSystem && seconds != 0) {
        mSystem->Update(seconds);
        mSystem->MoveParticles(seconds);
        if (DropStoppedSystem()) {
            // Only this first drop switches the emitter off.
            mActive = false;
        }
    }
    if (mSystem) {
        mSystem->Update(seconds);
        DropStoppedSystem();
    }
    return false;
}

void TParticleObject::Draw(float alpha) {
    if (mVisible && mSystem) {
        // The offset is zero because the system already holds the object's position in its own mX
        // and mY.
        mSystem->Draw(alpha, 0, 0);
    }
}

void TParticleObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    // A restored active object with no running system starts a fresh one on its next update.
    WriteFlag(writer, mActive);
}

void TParticleObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    mActive = ReadFlag(reader);
}
