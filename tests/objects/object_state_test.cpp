// The object state record: its byte layout, counters that do not fit 16 bits, round trips, and records that
// do not fit the object tree they are read into.

#include "app/buffer.h"
#include "app/log.h"
#include "object_test_support.h"
#include "objects/object_factory.h"

namespace {

using objtest::Load;
using objtest::ObjectTest;
using objtest::TXml;

using Bytes = std::vector<uint8_t>;

Bytes SavedBytes(TObject& object) {
    TBaseBuffer buffer;
    object.SaveState(buffer);
    return buffer.GetBytes();
}

TBaseBuffer BufferOf(const Bytes& bytes) {
    TBaseBuffer buffer;
    for (uint8_t b : bytes) {
        buffer.WriteByte(b);
    }
    return buffer;
}

TEST_F(ObjectTest, RecordLayout) {
    auto object = Load(R"(id="o" moveable="1" x="12.3456" y="-2" a="0.5" drawtype="4" tools="a;b" toolsae="c,true")");
    object->mSolved = true;
    object->mActive = true;
    object->mClickCounter = -1;
    object->mToolClickCounter = 2;
    object->mGivenTools[1].given = true;
    object->mGivenToolsAfterEvent[0].given = true;
    const Bytes expected = {
        0x3A, 0x30, 0x00, 0x00, // x 12346 thousandths (nearest)
        0x30, 0xF8, 0xFF, 0xFF, // y -2000
        1,                      // visible
        0xF4, 0x01, 0x00, 0x00, // alpha 500
        0,    1,    0,          // locked, solved, tool applied
        4,    0,    0,    0,    // draw type
        0xFF, 0xFF,             // click counter -1
        2,    0,                // tool-click counter
        1,                      // active
        0,    0,    0,    0,    // holder and place: none, it stands with the holder that first took it
        0,    1,                // "tools" given flags
        1,                      // "toolsae" given flag
    };
    EXPECT_EQ(SavedBytes(*object), expected);
    EXPECT_EQ(SavedBytes(*Load(R"(id="plain")")).size(), 21u);
    EXPECT_EQ(SavedBytes(*Load(R"(id="moving" effector="swing")")).size(), 29u);
}

TEST_F(ObjectTest, CountersInSixteenBits) {
    struct Case {
        int counter;
        int maximum;
        Bytes bytes;
        int readBack;
        bool logged;
    };
    const Case cases[] = {
        {-1, TObject::kUnlimited, {0xFF, 0xFF}, -1, false},
        {5, 10, {5, 0}, 5, false},
        {TObject::kUnlimited, TObject::kUnlimited, {0x0F, 0x27}, TObject::kUnlimited, false},
        {9999, TObject::kUnlimited, {0x0F, 0x27}, TObject::kUnlimited, false},
        // The marker means used up only for a maximum that could need it.
        {9999, 20000, {0x0F, 0x27}, 9999, false},
        // Too large for 16 bits: never wrapped.
        {40000, TObject::kUnlimited, {0xFF, 0x7F}, 32767, true},
        {TObject::kUnlimited - 1, TObject::kUnlimited, {0x0F, 0x27}, TObject::kUnlimited, true},
        {50000, 50000, {0x0F, 0x27}, 50000, true},
        {49999, 50000, {0x0F, 0x27}, 50000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.counter << " of " << c.maximum);
        TLogFile::Release();
        TLogFile::Get();
        auto object = Load(R"(id="o")");
        object->mMaxClicks = c.maximum;
        object->mClickCounter = c.counter;
        const Bytes record = SavedBytes(*object);
        ASSERT_EQ(record.size(), 21u);
        EXPECT_EQ(Bytes(record.begin() + 12, record.begin() + 14), c.bytes);
        object->mClickCounter = 0;
        TBaseBuffer reader = BufferOf(record);
        object->RestoreState(reader);
        EXPECT_EQ(object->mClickCounter, c.readBack);
        EXPECT_EQ(harness::LogContains("object o: click counter"), c.logged);
    }
}

TEST_F(ObjectTest, RoundTripOfATree) {
    const char* element = R"(<object id="desk" moveable="1" tools="pen;ink,false">
        <object id="drawer" toolsae="key,true"/><object id="lamp" effector="swing"/></object>)";
    // The space links nested objects; here the tree is built the same way by hand.
    auto build = [](const char* text) {
        TXml xml(text);
        auto root = std::make_unique<TObject>();
        root->LoadFromXml(xml.Root(), "");
        for (const TiXmlElement* child = xml.Root()->FirstChildElement("object"); child != nullptr;
             child = child->NextSiblingElement("object")) {
            auto* object = new TObject();
            object->LoadFromXml(child, "");
            root->AddChild(object);
        }
        return root;
    };
    auto original = build(element);
    original->mX = 321.5f;
    original->mAlpha = 0.25f;
    original->mLocked = true;
    original->mGivenTools[1].given = true;
    original->UseUpClicks();
    TObject* drawer = original->FindChildById("drawer");
    drawer->mGivenToolsAfterEvent[0].given = true;
    drawer->mVisible = false;
    drawer->mToolClickCounter = 3;
    TObject* lamp = original->FindChildById("lamp");
    lamp->mY = -7.125f;
    lamp->mActive = true;
    const Bytes first = SavedBytes(*original);

    auto restored = build(element);
    TBaseBuffer reader = BufferOf(first);
    ASSERT_TRUE(RestoreObjectState(*restored, reader));
    EXPECT_EQ(SavedBytes(*restored), first);
    EXPECT_EQ(restored->mX, 321.5f);
    EXPECT_TRUE(restored->AreClicksUsedUp());
    EXPECT_TRUE(restored->mGivenTools[1].given);
    EXPECT_FALSE(restored->FindChildById("drawer")->mVisible);
    EXPECT_EQ(restored->FindChildById("drawer")->mToolClickCounter, 3);
    EXPECT_EQ(restored->FindChildById("lamp")->mY, -7.125f);
}

// A moving object with a rotation-centre offset is saved after its first show and restored before the
// next one: it must come back where it was, not one offset further on every visit.
TEST_F(ObjectTest, CentreOffsetPositionsSurviveVisits) {
    const char* kElement = R"(id="o" moveable="1" x="100" y="100" tcx="10" tcy="5")";
    auto first = Load(kElement);
    first->OnSpaceFirstShow();
    const Bytes saved = SavedBytes(*first);
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        auto next = Load(kElement);
        TBaseBuffer reader = BufferOf(saved);
        next->RestoreState(reader);
        next->OnSpaceFirstShow();
        EXPECT_EQ(next->GetX(), 100.0f);
        EXPECT_EQ(next->GetY(), 100.0f);
        EXPECT_EQ(SavedBytes(*next), saved);
    }
}

TEST_F(ObjectTest, RecordsThatDoNotFitAreRefused) {
    auto saved = Load(R"(id="chest" tools="a;b" v="0")");
    const Bytes record = SavedBytes(*saved);
    struct Case {
        const char* what;
        Bytes bytes;
        bool accepted;
    };
    Bytes shorter(record.begin(), record.end() - 1), longer = record;
    longer.push_back(0);
    const Case cases[] = {
        {"the same tree", record, true},
        {"one byte short", shorter, false},
        {"one byte over", longer, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto object = Load(R"(id="chest" tools="a;b")");
        TBaseBuffer reader = BufferOf(c.bytes);
        EXPECT_EQ(RestoreObjectState(*object, reader), c.accepted);
        // Refused, the object stays as loaded.
        EXPECT_EQ(object->mVisible, !c.accepted);
    }
    EXPECT_TRUE(harness::LogContains("object state of chest refused: 22 bytes, 23 expected"));
}

// A kind whose record holds a name, so its size changes with what it shows.
class TNamedObject : public TObject {
public:
    void SaveState(TBaseBuffer& writer) override {
        TObject::SaveState(writer);
        writer.WriteString(mPicture);
    }
    void RestoreState(TBaseBuffer& reader) override {
        TObject::RestoreState(reader);
        mPicture = reader.ReadString();
    }
    std::string mPicture;
};

TEST_F(ObjectTest, RecordsOfAnotherSizeAreTakenWhenTheyReadExactly) {
    TNamedObject saved;
    saved.mPicture = "oak";
    saved.SetVisible(false);
    const Bytes record = SavedBytes(saved);
    Bytes cut(record.begin(), record.end() - 1), longer = record;
    longer.push_back(7);
    Bytes overlongName = record;
    overlongName[overlongName.size() - 5] = 9; // the name's length claims more bytes than follow
    struct Case {
        const char* what;
        Bytes bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"a shorter name than the object holds", record, true},
        {"cut inside the name", cut, false},
        {"a byte after the record", longer, false},
        {"a name longer than the record", overlongName, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TNamedObject object;
        object.mSaveKey = "tree";
        object.mPicture = "birch";
        TBaseBuffer reader = BufferOf(c.bytes);
        EXPECT_EQ(RestoreObjectState(object, reader), c.accepted);
        // Refused, the object keeps everything it held.
        EXPECT_EQ(object.mPicture, c.accepted ? "oak" : "birch");
        EXPECT_EQ(object.mVisible, !c.accepted);
    }
    EXPECT_TRUE(harness::LogContains("object state of tree refused: 26 bytes, 28 expected"));
}

TEST_F(ObjectTest, SpaceStates) {
    TXml scene(R"(<scene><object id="a" tools="x"/><object id="b" moveable="1"/></scene>)");
    TGameSpace saving;
    saving.mName = "yard";
    saving.LoadObjectsFromXml(scene.Root(), "");
    saving.mObjects[0]->mLocked = true;
    saving.mObjects[1]->mX = 44;
    TBaseBuffer states;
    saving.WriteObjectStates(states);

    // The second object's description changed since: its record no longer fits and it stays as loaded.
    TXml changed(R"(<scene><object id="a" tools="x"/><object id="b" x="3"/></scene>)");
    TGameSpace reading;
    reading.mName = "yard";
    reading.LoadObjectsFromXml(changed.Root(), "");
    reading.ReadObjectStates(states);
    EXPECT_TRUE(reading.mObjects[0]->mLocked);
    EXPECT_EQ(reading.mObjects[1]->mX, 3.0f);
    EXPECT_TRUE(harness::LogContains("object state of yard.b refused: 29 bytes, 21 expected"));

    TBaseBuffer cut;
    for (int i = 0; i < 10; ++i) {
        cut.WriteByte(states.GetBytes()[static_cast<size_t>(i)]);
    }
    TGameSpace again;
    again.mName = "yard";
    again.LoadObjectsFromXml(scene.Root(), "");
    again.ReadObjectStates(cut);
    EXPECT_FALSE(again.mObjects[0]->mLocked);
    EXPECT_TRUE(harness::LogContains("space yard: object states end early"));
}

// ---- objects that move to another holder ----

// A shelf of fruit, a box and a lamp: records of the shelf's fruit, then of the box and of the lamp.
const char* const kPantry = R"(<scene>
    <object id="shelf">
      <object id="apple" moveable="1" x="5" y="6"/>
      <object id="pear"><object id="seed"/></object>
    </object>
    <object id="box"/>
    <object id="lamp"/>
  </scene>)";

std::unique_ptr<TGameSpace> LoadPantry() {
    TXml scene(kPantry);
    auto space = std::make_unique<TGameSpace>();
    space->mName = "pantry";
    space->LoadObjectsFromXml(scene.Root(), "");
    return space;
}

void MoveInto(TGameSpace& space, const std::string& id, const std::string& holder) {
    TObject* object = space.FindObjectById(id);
    ASSERT_TRUE(object->GetParent()->RemoveChild(object));
    ASSERT_TRUE(space.FindObjectById(holder)->AddChild(object));
}

std::vector<std::string> ChildrenOf(TGameSpace& space, const std::string& id) {
    std::vector<std::string> names;
    for (const auto& child : space.FindObjectById(id)->GetChildren()) {
        names.push_back(child->mName);
    }
    return names;
}

Bytes ObjectStates(TGameSpace& space) {
    TBaseBuffer states;
    space.WriteObjectStates(states);
    return states.GetBytes();
}

// Each record stays where the room file put its object, wherever the object has gone since; the record
// says where it stands now, and reading it puts the object there again, into a fresh load as into the
// same space.
TEST_F(ObjectTest, MovedObjectsKeepTheirRecordsWhereTheyWereLoaded) {
    auto untouched = LoadPantry();
    const Bytes asLoaded = ObjectStates(*untouched);

    // Moved and put back (last now among the shelf's children): the same bytes as never moved.
    auto room = LoadPantry();
    MoveInto(*room, "apple", "box");
    MoveInto(*room, "apple", "shelf");
    EXPECT_EQ(ChildrenOf(*room, "shelf"), (std::vector<std::string>{"pear", "apple"}));
    EXPECT_EQ(ObjectStates(*room), asLoaded);

    // The pear into the box first, then the apple; every record keeps its object's state.
    MoveInto(*room, "pear", "box");
    MoveInto(*room, "apple", "box");
    room->FindObjectById("apple")->mX = 40;
    room->FindObjectById("apple")->mLocked = true;
    room->FindObjectById("seed")->mSolved = true;
    room->FindObjectById("lamp")->mVisible = false;
    // Numbered in record order: shelf 1, apple 2, pear 3, seed 4, box 5, lamp 6. The apple is the box's
    // second object, the pear its first.
    room->NumberRecords();
    TBaseBuffer shelf;
    room->FindObjectById("shelf")->SaveState(shelf);
    const Bytes& bytes = shelf.GetBytes();
    ASSERT_EQ(bytes.size(), 21u + 29u + 21u + 21u);
    EXPECT_EQ(Bytes(bytes.begin() + 21 + 25, bytes.begin() + 21 + 29), (Bytes{5, 0, 1, 0}));
    EXPECT_EQ(Bytes(bytes.begin() + 50 + 17, bytes.begin() + 50 + 21), (Bytes{5, 0, 0, 0}));
    const Bytes saved = ObjectStates(*room);

    struct Case {
        const char* what;
        bool fresh;
        // Moves after the save, in the space read into.
        std::vector<std::pair<std::string, std::string>> since;
    };
    const Case cases[] = {
        {"into a fresh load", true, {}},
        {"into the same space", false, {}},
        {"into the same space, moved since", false, {{"apple", "shelf"}, {"pear", "shelf"}, {"apple", "box"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TGameSpace> fresh = c.fresh ? LoadPantry() : nullptr;
        TGameSpace& reading = c.fresh ? *fresh : *room;
        for (const auto& [id, holder] : c.since) {
            MoveInto(reading, id, holder);
        }
        TBaseBuffer states = BufferOf(saved);
        reading.ReadObjectStates(states);
        EXPECT_EQ(ChildrenOf(reading, "box"), (std::vector<std::string>{"pear", "apple"}));
        EXPECT_EQ(ChildrenOf(reading, "shelf"), std::vector<std::string>{});
        EXPECT_EQ(ChildrenOf(reading, "pear"), std::vector<std::string>{"seed"});
        EXPECT_EQ(reading.FindObjectById("apple")->mX, 40.0f);
        EXPECT_TRUE(reading.FindObjectById("apple")->mLocked);
        EXPECT_TRUE(reading.FindObjectById("seed")->mSolved);
        EXPECT_FALSE(reading.FindObjectById("lamp")->mVisible);
        EXPECT_EQ(ObjectStates(reading), saved);
    }
    EXPECT_FALSE(harness::LogContains("refused"));
}

// A record naming a holder the space does not have, or one the object itself holds, leaves the object with
// the holder that first took it.
TEST_F(ObjectTest, SavedHoldersOutsideTheSpaceOrBelowTheObjectAreRefused) {
    struct Case {
        const char* what;
        uint8_t holder;
        const char* log;
    };
    const Case cases[] = {
        {"past the last object", 99, "space pantry: object pear: saved holder 99 of 6 refused"},
        {"its own seed", 4, "space pantry: object pear cannot go under seed, which it holds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto room = LoadPantry();
        room->FindObjectById("seed")->mSolved = true;
        room->NumberRecords();
        TBaseBuffer states;
        for (const auto& object : room->mObjects) {
            TBaseBuffer record;
            object->SaveState(record);
            if (object->mName == "shelf") {
                Bytes bytes = record.GetBytes();
                bytes[50 + 17] = c.holder;
                record = BufferOf(bytes);
            }
            states.WriteBuffer(record);
        }
        auto fresh = LoadPantry();
        fresh->ReadObjectStates(states);
        EXPECT_EQ(ChildrenOf(*fresh, "shelf"), (std::vector<std::string>{"apple", "pear"}));
        EXPECT_EQ(ChildrenOf(*fresh, "pear"), std::vector<std::string>{"seed"});
        // The records themselves are read.
        EXPECT_TRUE(fresh->FindObjectById("seed")->mSolved);
        EXPECT_TRUE(harness::LogContains(c.log));
    }
}

TEST_F(ObjectTest, TrajectoryThatHidesAtItsEnd) {
    auto object = Load(R"(id="bird" effector="fly")");
    TTrajectoryEffector fly;
    fly.mName = "fly";
    fly.mHideAtEnd = true;
    object->AttachEffector(&fly);
    ASSERT_EQ(object->mEffector, &fly);
    EXPECT_EQ(SavedBytes(*object)[8], 0);
    fly.mHideAtEnd = false;
    EXPECT_EQ(SavedBytes(*object)[8], 1);
}

// The decoration, text, texture-coordinate, light and routing kinds: each writes the object record and then
// only its own bytes, having run a little and taken a press; a fresh one of its kind reads it exactly.
TEST_F(ObjectTest, KindRecordsAreTheObjectRecordAndTheirOwnBytes) {
    const std::pair<const char*, size_t> kinds[] = {
        {"trajectorymovercadr2", 0},
        {"text_obj", 0},
        {"textinfo", 0},
        {"textinfoswitch", 2},
        {"uv_obj", 0},
        {"uvspin_obj", 0},
        {"light_obj", 0},
        {"fading_video", 0},
        {"focuser", 6},
        {"transp", 0},
        {"bring_to_top", 0},
        {"group", 0},
        {"fgroup", 0},
        {"animfile", 0},
        {"me_group", 0},
        {"shape", 0},
        {"mouse_enter", 0},
        {"dialog_obj", 1},
    };
    TObjectFactory factory;
    TXml xml(R"(<object id="k" w="10" h="10" time="0.5" points="0.0;9.0;0.9" alpha="0.8" stime="0.1">
        <object name="text" type="imagetext" x="2" y="2" w="8" h="8"/></object>)");
    for (const auto& [type, own] : kinds) {
        SCOPED_TRACE(type);
        std::unique_ptr<TObject> object(factory.Create(type));
        ASSERT_NE(object, nullptr);
        object->LoadFromXml(xml.Root(), "");
        object->Activate(0, 0, 0);
        object->OnMouseDown(Ptr(objtest::At(3, 3)));
        object->OnMouseUp(Ptr(objtest::At(3, 3)));
        for (int i = 0; i < 30; ++i) {
            object->Update(0.01f);
        }
        TBaseBuffer record, plain;
        object->SaveState(record);
        object->TObject::SaveState(plain);
        ASSERT_EQ(record.GetSize(), plain.GetSize() + own);
        EXPECT_EQ(Bytes(record.GetBytes().begin(), record.GetBytes().begin() + static_cast<long>(plain.GetSize())),
                  plain.GetBytes());
        std::unique_ptr<TObject> fresh(factory.Create(type));
        fresh->LoadFromXml(xml.Root(), "");
        EXPECT_TRUE(RestoreObjectState(*fresh, record));
        // Saved again at once, it gives back the same bytes.
        EXPECT_EQ(SavedBytes(*fresh), record.GetBytes());
    }
}

} // namespace
