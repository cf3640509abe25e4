// The object state record: position (movable objects only), flags, alpha, draw type, the click and
// tool-click counters, the given flags of the handed-out tools, then the records of the children.

#include <algorithm>
#include <cstdint>

#include "app/buffer.h"
#include "app/log.h"
#include "graphics/saved_flags.h"
#include "objects/object.h"
#include "objects/object_services.h"

namespace {

// The 16-bit stand-in of a counter that has used up an unlimited maximum.
constexpr int kUsedUpMarker = 9999;

// A counter that does not fit 16 bits is saved as the largest value, or as used up when it is, never wrapped.
int EncodeCounter(const TObject& object, const char* what, int counter, int maximum) {
    if (maximum == TObject::kUnlimited && counter == TObject::kUnlimited) {
        return kUsedUpMarker;
    }
    if (counter >= INT16_MIN && counter <= INT16_MAX) {
        return counter;
    }
    const bool usedUp = static_cast<int64_t>(counter) >= static_cast<int64_t>(maximum) - 1;
    const int saved = usedUp ? kUsedUpMarker : INT16_MAX;
    TLogFile::Get()->Printf("object %s: %s counter %d saved as %d", object.mName.c_str(), what, counter, saved);
    return saved;
}

// The marker means used up only where it can: for an unlimited maximum, or one beyond 16 bits.
int DecodeCounter(int saved, int maximum) {
    if (saved == kUsedUpMarker && maximum == TObject::kUnlimited) {
        return TObject::kUnlimited;
    }
    if (saved == kUsedUpMarker && maximum > INT16_MAX) {
        return maximum;
    }
    return saved;
}

struct TSavedMove {
    TObject* object;
    TObject* holder;
    int place;
};

bool Holds(const TObject* holder, const TObject* object) {
    for (const TObject* at = object; at != nullptr; at = at->GetParent()) {
        if (at == holder) {
            return true;
        }
    }
    return false;
}

TObject* SavedHolder(const TObject& object, const std::vector<TObject*>& order, const std::string& spaceName) {
    const int saved = object.mSavedHolder;
    if (saved == 0) {
        return object.GetFirstHolder();
    }
    if (saved < 1 || static_cast<size_t>(saved) > order.size()) {
        TLogFile::Get()->Printf("space %s: object %s: saved holder %d of %d refused", spaceName.c_str(),
                                object.mName.c_str(), saved, static_cast<int>(order.size()));
        return object.GetFirstHolder();
    }
    return order[static_cast<size_t>(saved) - 1];
}

} // namespace

void TObject::NumberRecords(std::vector<TObject*>& order) {
    order.push_back(this);
    // Beyond 16 bits a record cannot name the object as a holder.
    mRecordIndex = order.size() <= static_cast<size_t>(INT16_MAX) ? static_cast<int>(order.size()) : 0;
    int place = 0;
    for (const auto& child : mChildren) {
        child->mPlaceInHolder = place++;
    }
    for (TObject* record : mRecordChildren) {
        record->NumberRecords(order);
    }
}

std::pair<int, int> TObject::HolderForRecord() const {
    if (mParent == nullptr || mParent == mFirstHolder) {
        return {0, 0};
    }
    if (mParent->mRecordIndex <= 0 || mParent->mSpace != mSpace || mPlaceInHolder > INT16_MAX) {
        return {-1, 0};
    }
    return {mParent->mRecordIndex, mPlaceInHolder};
}

void PutObjectsWhereSaved(const std::vector<TObject*>& order, const std::string& spaceName) {
    std::vector<TSavedMove> moves;
    for (TObject* object : order) {
        TObject* now = object->GetParent();
        // Top-level objects never move; one out of every holder belongs to whoever took it out.
        if (object->GetFirstHolder() == nullptr || now == nullptr || now->mSpace != object->mSpace) {
            continue;
        }
        // One that stays away from its first holder is taken out and put back too: its place among the
        // holder's objects comes from the record, not from when it happened to arrive.
        TObject* holder = SavedHolder(*object, order, spaceName);
        if (holder != now || holder != object->GetFirstHolder()) {
            moves.push_back({object, holder, object->mSavedPlace});
        }
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const TSavedMove& a, const TSavedMove& b) { return a.place < b.place; });
    for (const TSavedMove& move : moves) {
        if (Holds(move.object, move.holder)) {
            TLogFile::Get()->Printf("space %s: object %s cannot go under %s, which it holds", spaceName.c_str(),
                                    move.object->mName.c_str(), move.holder->mName.c_str());
            continue;
        }
        TObject* now = move.object->GetParent();
        now->RemoveChild(move.object);
        if (!move.holder->AddChild(move.object)) {
            now->AddChild(move.object);
        }
    }
}

void TObject::SaveState(TBaseBuffer& writer) {
    if (mSaveKey.empty()) {
        mSaveKey = BuildSaveKey();
    }
    writer.BeginWriteBlock(mSaveKey.c_str());
    if (IsMovable()) {
        WriteFixed1000(writer, mX);
        WriteFixed1000(writer, mY);
    }
    WriteFlag(writer, mVisible && !(mEffector != nullptr && mEffector->HidesOwnerAtEnd()));
    WriteFixed1000(writer, mAlpha);
    WriteFlag(writer, mLocked);
    WriteFlag(writer, mSolved);
    WriteFlag(writer, mToolApplied);
    writer.WriteInt32(mDrawType);
    writer.WriteInt16(EncodeCounter(*this, "click", mClickCounter, mMaxClicks));
    writer.WriteInt16(EncodeCounter(*this, "tool-click", mToolClickCounter, mMaxToolClicks));
    WriteFlag(writer, mActive);
    auto [holder, place] = HolderForRecord();
    if (holder < 0) {
        TLogFile::Get()->Printf("object %s: held by %s, which its record cannot name; saved where it was loaded",
                                mName.c_str(), mParent->mName.c_str());
        holder = place = 0;
    }
    writer.WriteInt16(holder);
    writer.WriteInt16(place);
    for (const auto* tools : {&mGivenTools, &mGivenToolsAfterEvent}) {
        for (const TGivenTool& tool : *tools) {
            WriteFlag(writer, tool.given);
        }
    }
    for (TObject* record : mRecordChildren) {
        record->SaveState(writer);
    }
    writer.EndBlock();
}

void TObject::RestoreState(TBaseBuffer& reader) {
    EndRunForRestore();
    if (mSaveKey.empty()) {
        mSaveKey = BuildSaveKey();
    }
    reader.BeginReadBlock(mSaveKey.c_str());
    if (IsMovable()) {
        mX = ReadFixed1000(reader);
        mY = ReadFixed1000(reader);
    }
    mVisible = ReadFlag(reader);
    mAlpha = ReadFixed1000(reader);
    mLocked = ReadFlag(reader);
    mSolved = ReadFlag(reader);
    mToolApplied = ReadFlag(reader);
    mDrawType = reader.ReadInt32();
    mClickCounter = DecodeCounter(reader.ReadInt16(), mMaxClicks);
    mToolClickCounter = DecodeCounter(reader.ReadInt16(), mMaxToolClicks);
    mActive = ReadFlag(reader);
    mSavedHolder = reader.ReadInt16();
    mSavedPlace = reader.ReadInt16();
    for (auto* tools : {&mGivenTools, &mGivenToolsAfterEvent}) {
        for (TGivenTool& tool : *tools) {
            tool.given = ReadFlag(reader);
        }
    }
    for (TObject* record : mRecordChildren) {
        record->RestoreState(reader);
    }
    reader.EndBlock();
}

// A record is taken when the object reads it exactly: nothing failed, nothing read past its end, nothing
// left over. Records of kinds that keep names or lists differ in size from one save to the next, so the
// record cannot be judged by its size alone; a record that does not fit puts back what the object held.
bool RestoreObjectState(TObject& object, TBaseBuffer& record) {
    TBaseBuffer before;
    object.SaveState(before);
    const int size = record.GetBytesLeft();
    if (!record.IsFailed()) {
        object.RestoreState(record);
        if (!record.IsFailed() && !record.HasReadPastEnd() && record.GetBytesLeft() == 0) {
            return true;
        }
    }
    TLogFile::Get()->Printf("object state of %s refused: %d bytes, %d expected", object.mSaveKey.c_str(), size,
                            before.GetSize());
    object.RestoreState(before);
    return false;
}
