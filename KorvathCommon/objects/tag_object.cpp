#include "objects/tag_object.h"

#include <algorithm>
#include <tinyxml.h>
#include <utility>
#include <vector>

#include "app/buffer.h"
#include "app/data_bounds.h"
#include "app/log.h"
#include "app/whole_numbers.h"
#include "app/xml_reader.h"
#include "graphics/data_numbers.h"
#include "graphics/random15.h"
#include "graphics/saved_flags.h"
#include "media/sound_manager.h"
#include "windows/mouse_event.h"

namespace {

struct TTileEntry {
    std::string fileName;
    int value = 0;
};

constexpr int kHiddenTile = 13;
constexpr int kHiddenCell = 3;
constexpr int kActivatedCell = 12;

void SwapValueTo(std::vector<TTileEntry>& entries, int value, size_t index) {
    for (TTileEntry& entry : entries) {
        if (entry.value == value) {
            std::swap(entry, entries[index]);
            return;
        }
    }
}

bool HasValue(const std::vector<TTileEntry>& entries, int value) {
    return std::any_of(entries.begin(), entries.end(),
                       [value](const TTileEntry& entry) { return entry.value == value; });
}

// With tile 13 and the gap in their cells a shuffle only rearranges the fourteen others. When those are all
// equal every shuffle counts the same inversions, and an odd count would keep the shuffle going for ever.
bool CanReachEvenCount(std::vector<TTileEntry> entries) {
    SwapValueTo(entries, kHiddenTile, kHiddenCell);
    SwapValueTo(entries, 0, entries.size() - 1);
    std::vector<int> values;
    for (const TTileEntry& entry : entries) {
        values.push_back(entry.value);
    }
    const int other = values[0];
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        if (i != static_cast<size_t>(kHiddenCell) && values[i] != other) {
            return true;
        }
    }
    return CountTagInversions(values.data(), static_cast<int>(values.size())) % 2 == 0;
}

// Sixteen tiles with a gap and a tile 13, in a list whose shuffle can end.
bool IsTileSet(const std::vector<TTileEntry>& entries) {
    return entries.size() == TTagObject::kCells && HasValue(entries, 0) && HasValue(entries, kHiddenTile) &&
           CanReachEvenCount(entries);
}

// Shuffles until the inversion count is even, which with the gap bottom right makes the board solvable.
void ShuffleTiles(std::vector<TTileEntry>& entries) {
    std::vector<int> values(entries.size());
    do {
        for (size_t i = 1; i < entries.size(); ++i) {
            std::swap(entries[i], entries[static_cast<size_t>(Rand15()) % (i + 1)]);
        }
        SwapValueTo(entries, kHiddenTile, kHiddenCell);
        SwapValueTo(entries, 0, entries.size() - 1);
        for (size_t i = 0; i < entries.size(); ++i) {
            values[i] = entries[i].value;
        }
    } while (CountTagInversions(values.data(), static_cast<int>(values.size())) % 2 != 0);
}

std::unique_ptr<StaticImage> MakeTile(const std::string& name, int x, int y) {
    auto image = std::make_unique<StaticImage>();
    image->mImageName = name;
    image->SetPosition(static_cast<float>(x), static_cast<float>(y), true);
    image->UpdateTransform();
    return image;
}

} // namespace

int CountTagInversions(const int* values, int count) {
    int inversions = 0;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            inversions += values[j] < values[i] && values[j] != 0 ? 1 : 0;
        }
    }
    return inversions;
}

void TTagObject::LoadFromXml(const TiXmlElement* element, const std::string& folder) {
    TObject::LoadFromXml(element, folder);
    mMoveSound = ReadXmlString(element, "move_sound", "");
    std::vector<TiXmlElement*> positions, images;
    // One entry more than the cells is enough to tell a list too long.
    CollectXmlChildrenOf(element, "pos", kCells + 1, LogOwner("tag_object"), positions);
    CollectXmlChildrenOf(element, "image", kCells + 1, LogOwner("tag_object"), images);
    std::vector<TTileEntry> entries;
    for (const TiXmlElement* image : images) {
        TTileEntry entry{ReadXmlString(image, "filename", ""), ReadXmlInt(image, "val", 0)};
        // 0 is the gap's value: a picture with it would be saved as the gap and lost at the next restore, and
        // with one of 1 to 15 missing the board could never be won.
        if (entry.value == 0 && !entry.fileName.empty()) {
            TLogFile::Get()->Printf("tag_object %s: image %s has val 0, the gap's; skipped", mName.c_str(),
                                    entry.fileName.c_str());
            continue;
        }
        entries.push_back(std::move(entry));
    }
    if (positions.size() != kCells || !IsTileSet(entries)) {
        TLogFile::Get()->Printf("tag_object %s: %d pos and %d image entries, not 16 with a gap and a tile 13 that can "
                                "be shuffled; no tiles",
                                mName.c_str(), static_cast<int>(positions.size()), static_cast<int>(entries.size()));
        return;
    }
    ShuffleTiles(entries);
    for (int k = 0; k < kCells; ++k) {
        TTagCell& cell = mCells[k];
        cell.x = ReadXmlIntWithin(positions[k], "x", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, LogOwner("tag_object"));
        cell.y = ReadXmlIntWithin(positions[k], "y", 0, -kFarBeyondAnyUse, kFarBeyondAnyUse, LogOwner("tag_object"));
        cell.number = k + 1;
        cell.listener = this;
        cell.mover.SetPosition(cell.x, cell.y);
        if (!entries[k].fileName.empty()) {
            cell.image = MakeTile(entries[k].fileName, cell.x, cell.y);
            cell.value = entries[k].value;
        }
    }
    if (mCells[kHiddenCell].image) {
        mCells[kHiddenCell].image->mVisible = false;
    }
    mCells[kCells - 1].number = 0;
    mLaidOut = true;
}

int TTagObject::FindEmptyNeighbour(int cell) const {
    const int row = cell / kSide, column = cell % kSide;
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        const int r = row + step[0], c = column + step[1];
        if (r >= 0 && r < kSide && c >= 0 && c < kSide && !mCells[r * kSide + c].image) {
            return r * kSide + c;
        }
    }
    return -1;
}

void TTagObject::SlideTile(int from, int to) {
    TTagCell& source = mCells[from];
    TTagCell& target = mCells[to];
    target.image = std::move(source.image);
    target.value = source.value;
    source.value = 0;
    target.mover.MoveTo(source.x, source.y, target.x, target.y, kSlideSeconds);
}

bool TTagObject::OnMouseDown(TMouseEvent* event) {
    if (mLocked) {
        return false;
    }
    if (event->buttons != TMouseEvent::kLeft) {
        return TObject::OnMouseDown(event);
    }
    for (int k = 0; k < kCells; ++k) {
        TTagCell& cell = mCells[k];
        if (!cell.image || !cell.image->HitTest(event->x, event->y)) {
            continue;
        }
        const int gap = FindEmptyNeighbour(k);
        if (gap < 0) {
            PlaySpaceSound("wrong");
            continue;
        }
        if (!mMoveSound.empty()) {
            TSoundManager::GetInstance()->PlaySound(mMoveSound);
        }
        if (mCells[gap].value == 0 && !cell.mover.moving && !mCells[gap].mover.moving) {
            SlideTile(k, gap);
        }
        return TObject::OnMouseDown(event);
    }
    return TObject::OnMouseDown(event);
}

bool TTagObject::Update(float seconds) {
    TObject::Update(seconds);
    for (TTagCell& cell : mCells) {
        if (!cell.mover.moving) {
            continue;
        }
        const bool done = cell.mover.Update(seconds);
        if (cell.image) {
            cell.image->SetPosition(cell.mover.currentX, cell.mover.currentY, true);
            cell.image->UpdateTransform();
        }
        if (done && cell.listener != nullptr) {
            cell.listener->OnTileMoved();
        }
    }
    return false;
}

bool TTagObject::IsSolvedBoard() const {
    // A board refused at load has no numbers to match.
    return mLaidOut &&
           std::all_of(mCells.begin(), mCells.end(), [](const TTagCell& cell) { return cell.value == cell.number; });
}

void TTagObject::OnTileMoved() {
    if (!IsSolvedBoard()) {
        return;
    }
    PlaySpaceSound("onwin");
    ApplyAfterEvent(0);
}

void TTagObject::Activate(int index, int x, int y) {
    if (mCells[kActivatedCell].image) {
        mCells[kActivatedCell].image->mVisible = false;
    }
    ++mHintIndex;
}

void TTagObject::Unlock() {
    ++mHintIndex;
    mLocked = false;
    mUnlocked = true;
    if (mCells[kHiddenCell].image) {
        mCells[kHiddenCell].image->mVisible = true;
    }
}

void TTagObject::OnSpaceShow() {
    TObject::OnSpaceShow();
    if (mUnlocked && mCells[kHiddenCell].image) {
        mCells[kHiddenCell].image->mVisible = true;
    }
}

std::string TTagObject::GetLockedHint() const {
    if (!mLocked || mHintIndex < 0 || mHintIndex >= static_cast<int>(mLockedHintKeys.size())) {
        return "";
    }
    return mLockedHintKeys[mHintIndex];
}

void TTagObject::LoadResources() {
    TObject::LoadResources();
    for (TTagCell& cell : mCells) {
        if (cell.image) {
            cell.image->SetImage(cell.image->mImageName);
            cell.image->UpdateTransform();
        }
    }
    mResourcesLoaded = true;
}

void TTagObject::UnloadResources() {
    TObject::UnloadResources();
    for (TTagCell& cell : mCells) {
        if (cell.image) {
            cell.image->ReleaseImage();
        }
    }
    mResourcesLoaded = false;
}

void TTagObject::DrawAll() {
    TObject::Draw(1.0f);
    for (TTagCell& cell : mCells) {
        if (cell.image) {
            cell.image->Draw(1.0f);
        }
    }
}

void TTagObject::SaveState(TBaseBuffer& writer) {
    TObject::SaveState(writer);
    writer.WriteInt32(mHintIndex);
    WriteFlag(writer, mUnlocked);
    for (const TTagCell& cell : mCells) {
        TBaseBuffer block;
        block.WriteInt32(cell.image ? cell.value : 0);
        if (cell.image && cell.value != 0) {
            block.WriteString(cell.image->mImageName);
            block.WriteInt32(WholePixels(cell.image->mBaseX));
            block.WriteInt32(WholePixels(cell.image->mBaseY));
        }
        writer.WriteBuffer(block);
    }
}

void TTagObject::FinishRestoredSlide(TTagCell& cell, int x, int y) {
    cell.mover = TPointMover();
    cell.mover.SetPosition(cell.x, cell.y);
    if (x == cell.x && y == cell.y) {
        return;
    }
    // Saved on its way into this cell: it slides the rest of the way, so the winning slide still reports
    // the solve and no picture is left between two cells.
    cell.mover.MoveTo(x, y, cell.x, cell.y, kSlideSeconds);
}

// Every slide stops where its cell stands, unreported: a record that leaves the cell empty would otherwise
// let the slide end on the gap and report the solve again; one that fills it starts its own slide.
void TTagObject::EndRunForRestore() {
    TObject::EndRunForRestore();
    for (TTagCell& cell : mCells) {
        cell.mover = TPointMover();
        cell.mover.SetPosition(cell.x, cell.y);
    }
}

void TTagObject::RestoreState(TBaseBuffer& reader) {
    TObject::RestoreState(reader);
    // Each unlock and activation steps it on by one.
    mHintIndex = HoldInt(reader.ReadInt32(), -kMostCounts, kMostCounts, LogOwner("tag_object"), "saved hint index");
    mUnlocked = ReadFlag(reader);
    for (TTagCell& cell : mCells) {
        TBaseBuffer block;
        reader.ReadBuffer(block);
        const int value = block.ReadInt32();
        if (reader.IsFailed() || block.IsFailed()) {
            return;
        }
        if (value == 0) {
            cell.image.reset();
            cell.value = 0;
            continue;
        }
        const std::string name = block.ReadString();
        const int x = HoldPixels(block.ReadInt32(), LogOwner("tag_object"), "saved tile x");
        const int y = HoldPixels(block.ReadInt32(), LogOwner("tag_object"), "saved tile y");
        if (block.IsFailed()) {
            return;
        }
        if (!cell.image) {
            cell.image = std::make_unique<StaticImage>();
        }
        // The win and move tests read the values, so they follow the pictures.
        cell.value = value;
        const bool renamed = cell.image->mImageName != name;
        cell.image->mImageName = name;
        cell.image->SetPosition(static_cast<float>(x), static_cast<float>(y), true);
        cell.image->UpdateTransform();
        FinishRestoredSlide(cell, x, y);
        // A board whose textures are in place shows the restored pictures at once, not at the next load.
        if (mResourcesLoaded && (renamed || !cell.image->mTexture)) {
            cell.image->SetImage(name);
            cell.image->UpdateTransform();
        }
    }
}
