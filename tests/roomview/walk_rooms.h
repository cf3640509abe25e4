#pragma once
// The hall the walk tests put their nests in: a backdrop, the nest itself (or the drawer's opener, with the
// nest inside the drawer), a second pocket "box", the tools "key" and "coin" and the shared "lantern", and
// the probe of which parts of a kind's nest hear one press.

#include <map>
#include <string>
#include <vector>

#include "objects/object_factory.h"
#include "room_host.h"
#include "rooms/room.h"

namespace walkrooms {

inline const char* const kNestParts[] = {"outer", "inner", "leaf"};

// The hall, with `nest` in the room or in its drawer pocket.
inline std::string Hall(const std::string& nest, bool inPocket) {
    const std::string opener = R"(<object id="opener" name="cat.png" x="1100" y="560" pocket="drawer"/>)";
    const std::string pocketHead =
        R"(<pocket name="drawer" x="350" y="150" w="700" h="500" appeartime="0" disappeartime="0">)"
        R"(<object id="shelf" name="shelf.png" x="350" y="150"/>)";
    return std::string(R"(<room><Common name="hall" folder="roomview/img/"/><Objects>)"
                       R"(<object id="back" name="workshop_back.png"/>)") +
           (inPocket ? opener : nest) + "</Objects><pockets>" + pocketHead + (inPocket ? nest : "") + "</pocket>" +
           R"(<pocket name="box" x="350" y="150" w="700" h="500" appeartime="0" disappeartime="0">)"
           R"(<object id="lid" name="shelf.png" x="350" y="150"/></pocket></pockets>)"
           R"(<tools><tool id="key" imgfly="roomview/coin_fly"/><tool id="coin" imgfly="roomview/coin_fly"/>)"
           R"(</tools><globaltools><tools><tool id="lantern" imgfly="roomview/lamp_fly"/></tools></globaltools>)"
           R"(</room>)";
}

// The kind twice (with its switches) over a plain leaf, each part with its own attributes.
inline std::string KindNest(const std::string& kind, const std::string& switches,
                            const std::map<std::string, std::string>& attributes) {
    auto attrs = [&](const char* part) {
        const auto found = attributes.find(part);
        return found != attributes.end() ? " " + found->second : std::string();
    };
    return R"(<object id="outer" type=")" + kind + R"(" name="cabinet.png" x="400" y="200" )" + switches +
           attrs("outer") + R"(><object id="inner" type=")" + kind + R"(" name="cabinet.png" x="400" y="200" )" +
           switches + attrs("inner") + R"(><object id="leaf" name="cabinet.png" x="400" y="200")" + attrs("leaf") +
           "/></object></object>";
}

// Opens the room text (and its drawer when the nest lies in it); the space that holds the nest, null when
// the room did not open.
inline TRoom* OpenHall(TRoomHost& host, const std::string& text, bool inPocket) {
    host.AddSource("roomview/walks.xml", text);
    if (!host.Open("roomview/walks.xml")) {
        return nullptr;
    }
    if (inPocket) {
        host.Run("click 1100 560");
        return host.GetRoom()->GetOpenSubSpace();
    }
    return host.GetRoom();
}

// Which of `parts` said "event heard_PART" in the lines, in the order they said it.
inline std::vector<std::string> HeardParts(const std::vector<std::string>& lines,
                                           const std::vector<std::string>& parts) {
    std::vector<std::string> heard;
    for (const std::string& line : lines) {
        for (const std::string& part : parts) {
            if (line.rfind("event heard_" + part, 0) == 0) {
                heard.push_back(part);
            }
        }
    }
    return heard;
}

// The parts of the kind's nest that hear one press at the nest's centre, in the order they hear it.
inline std::vector<std::string> PressHeardInOrder(const std::string& kind, const std::string& switches) {
    TRoomHost host;
    std::map<std::string, std::string> attributes;
    for (const char* part : kNestParts) {
        attributes[part] = std::string(R"(flags="heard_)") + part + R"(.0")";
    }
    TRoom* space = OpenHall(host, Hall(KindNest(kind, switches, attributes), false), false);
    TObject* outer = space != nullptr ? space->FindObjectById("outer") : nullptr;
    if (outer == nullptr) {
        return {};
    }
    host.TakeTranscript();
    host.Run("click " + std::to_string(outer->GetCenterX()) + " " + std::to_string(outer->GetCenterY()));
    host.Run("wait 300");
    return HeardParts(host.TakeTranscript(), {std::begin(kNestParts), std::end(kNestParts)});
}

// The type names of every kind the object factory makes, for tests run once per kind.
inline std::vector<std::string> KindNames() {
    std::vector<std::string> names;
    for (const TObjectKind& kind : GetObjectKinds()) {
        names.emplace_back(kind.typeName);
    }
    return names;
}

} // namespace walkrooms
