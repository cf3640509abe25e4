// The places puzzles' demonstration rooms played through the viewer's host: each step's reactions in order,
// the slots' and places' state, the chest unlocked by the puzzle's after-event 0, completion, and the same
// ending after a save and a restore into a fresh host in the middle.

#include "objects/places_items_objects.h"
#include "objects/places_objects.h"
#include "room_table_fixture.h"

namespace {

using roomtable::TStep;

class PlacesRoomsTest : public roomtable::RoomTableTest {};

// The slots' indices, each followed by "+" when placed and "L" when locked.
std::function<void(TRoomHost&)> Slots(const std::string& expected) {
    return [expected](TRoomHost& host) {
        std::string text;
        for (const char* id : {"a", "b", "c"}) {
            auto* slot = dynamic_cast<TPlacesItemsObject*>(host.GetRoom()->FindObjectById(id));
            ASSERT_NE(slot, nullptr) << id;
            text += (text.empty() ? "" : " ") + std::to_string(slot->mIndex) + (slot->mPlaced ? "+" : "") +
                    (slot->IsLocked() ? "L" : "");
        }
        EXPECT_EQ(text, expected);
    };
}

// The places' pieces (the tile's colour letter), each followed by "~" while it slides and "+" when set.
std::function<void(TRoomHost&)> Places(const std::string& expected) {
    return [expected](TRoomHost& host) {
        std::string text;
        for (const char* id : {"p1", "p2", "p3"}) {
            auto* place = dynamic_cast<TPlacesObject*>(host.GetRoom()->FindObjectById(id));
            ASSERT_NE(place, nullptr) << id;
            const std::string& name = place->mImageName;
            text += (text.empty() ? "" : " ") + name.substr(name.size() - 5, 1) + (place->IsSliding() ? "~" : "") +
                    (place->mSet ? "+" : "");
        }
        EXPECT_EQ(text, expected);
    };
}

std::function<void(TRoomHost&)> ChestLocked(bool locked) {
    return [locked](TRoomHost& host) { EXPECT_EQ(host.GetRoom()->FindObjectById("chest")->IsLocked(), locked); };
}

TEST_F(PlacesRoomsTest, SlotsExchangeTheirTiles) {
    const std::vector<TStep> steps = {
        {"click a", {"given piece"}, Slots("1 2 0")},
        {"take piece", {"holds piece"}, nullptr},
        {"click b", {}, Slots("2 1+ 0")},
        {"drop", {}, ChestLocked(true)},
        {"wait 100", {}, nullptr},
        {"save", {"saved"}, nullptr},
        {"click a", {"given piece"}, nullptr},
        {"take piece", {"holds piece"}, nullptr},
        // Every slot at its tile: the shelf's after-event 0 unlocks the chest.
        {"click c", {"unlock chest"}, Slots("0+L 1+ 2+")},
        {"drop", {}, ChestLocked(false)},
        {"wait 100", {}, nullptr},
        {"click chest", {}, nullptr},
        {"wait 300", {"event complete", "completed placesitems"}, nullptr},
    };
    PlayRoom("roomview/placesitems.xml", steps);
}

// A shelf in a pocket never opened: its slot shows its index from the load, as a show would, so the slot
// saved before its first show is the slot a restore gives back, in the live viewer and in a fresh one.
TEST_F(PlacesRoomsTest, ASlotNeverShownSavesWhatItsIndexShows) {
    struct Case {
        const char* name;
        int index;
        bool placed;
    };
    const Case cases[] = {
        {"out of its place", 2, false},
        {"in its place, locked with its marker", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = std::string(R"(<room><Common name="hall" folder="roomview/img/"/><Objects>
            <object id="back" name="placesitems_back.png"/>
            <object id="cabinet" name="places_chest.png" x="100" y="260" pocket="drawer"/></Objects>
          <pockets><pocket name="drawer" x="300" y="150" w="700" h="400" appeartime="0" disappeartime="0">
            <object id="shelf" type="placesitems_handle_object">
              <object id="a" type="placesitems_object" x="333" y="250" correctindex="0" exe="tool" tools="piece"
                      lock_after_set="1" filename="places_mark.png" index=")") +
                                 std::to_string(c.index) + R"(">
                <object id="a0" name="places_tile_r.png" x="333" y="250"/>
                <object id="a1" name="places_tile_g.png" x="333" y="250"/>
                <object id="a2" name="places_tile_b.png" x="333" y="250"/></object></object></pocket></pockets>
          <tools><tool id="piece" imgfly="roomview/places_piece_fly" hx="50" hy="50"/></tools></room>)";
        std::vector<uint8_t> saved;
        {
            TRoomHost host;
            host.AddSource("roomview/shelfroom.xml", text);
            ASSERT_TRUE(host.Open("roomview/shelfroom.xml"));
            auto* drawer = dynamic_cast<TRoom*>(host.GetRoom()->FindPocket("drawer"));
            ASSERT_NE(drawer, nullptr);
            auto* slot = dynamic_cast<TPlacesItemsObject*>(drawer->FindObjectById("a"));
            ASSERT_NE(slot, nullptr);
            ASSERT_EQ(drawer->mShowCount, 0);
            const auto& tiles = slot->GetChildren();
            ASSERT_EQ(tiles.size(), 3u);
            for (size_t k = 0; k < tiles.size(); ++k) {
                EXPECT_EQ(tiles[k]->mVisible, static_cast<int>(k) == c.index) << k;
            }
            EXPECT_FLOAT_EQ(slot->mX, tiles[static_cast<size_t>(c.index)]->mX);
            EXPECT_EQ(slot->mPlaced, c.placed);
            EXPECT_EQ(slot->IsLocked(), c.placed);
            EXPECT_EQ(slot->mMarker.mVisible, c.placed);
            host.Run("save");
            saved = host.SavedState();
            host.Run("restore");
            EXPECT_EQ(host.SavedState(), saved);
        }
        TRoomHost fresh;
        fresh.AddSource("roomview/shelfroom.xml", text);
        ASSERT_TRUE(fresh.Open("roomview/shelfroom.xml"));
        fresh.SetSaved(saved);
        fresh.Run("restore");
        EXPECT_EQ(fresh.TakeTranscript().back(), "restored");
        EXPECT_EQ(fresh.SavedState(), saved);
    }
}

TEST_F(PlacesRoomsTest, PlacesSwapPiecesThatSlideBack) {
    const std::vector<TStep> steps = {
        {"click p1", {"given piece"}, Places("g r b")},
        {"take piece", {"holds piece"}, nullptr},
        {"click p2", {}, Places("r~ g b")},
        {"drop", {}, nullptr},
        // 250 pixels at 0.002 s each.
        {"wait 450", {}, Places("r~ g b")},
        {"wait 100", {}, Places("r+ g b")},
        {"save", {"saved"}, nullptr},
        {"click p2", {"given piece"}, nullptr},
        {"take piece", {"holds piece"}, nullptr},
        {"click p3", {}, Places("r+ b~ g")},
        {"drop", {}, ChestLocked(true)},
        {"wait 600", {"unlock chest"}, Places("r+ b+ g+")},
        {"click chest", {}, nullptr},
        {"wait 300", {"event complete", "completed places"}, nullptr},
    };
    PlayRoom("roomview/places.xml", steps);
}

} // namespace
