#pragma once
// The reaction lists a space reads from its own description and from its items lists. They share the
// objects' formats, but an item that is not of its kind's form is dropped instead of kept as an empty
// record: an empty path would reach the owner, an empty flag would post an event named "" and an empty
// state would store the pair ("", "") in the player's profile.

#include <string>

#include "objects/object_records.h"

// Paths of one to three parts.
void ParseSpacePathList(const std::string& text, TReactionList& list);
// Flags of one to three parts: name, value, extra text.
void ParseSpaceFlagList(const std::string& text, TFlagList& list);
// States of one part (a name, value "") or two (name and value).
void ParseSpaceStateList(const std::string& text, TStateList& list);
