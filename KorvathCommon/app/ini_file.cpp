/*
 * Reads INI text into named sections, each a map from key to an entry holding the value and the
 * ';' comment lines that came before it. Load reads a whole file of at most kMaxFileBytes and
 * passes its bytes through LoadBytes to Parse. Parse walks the text line by line, keeping the
 * current section and the pending comments as it goes. The section getters look a key up and fall
 * back to the caller's default only when the key is missing. Sections persist in mSections, so a
 * load without clearFirst merges into what is already there.
 */
#include "app/ini_file.h"

#include <cstdlib>

#include "app/file_object.h"
#include "app/string_utils.h"

void IniSection_t::GetString(const std::string& key, const std::string& def, std::string& out) const {
    auto it = mKeys.find(key);
    // A key that is present but has an empty value gives the empty string, not def.
    out = it == mKeys.end() ? def : it->second.value;
}

std::string IniSection_t::GetString(const std::string& key, const std::string& def) const {
    std::string out;
    GetString(key, def, out);
    return out;
}

int IniSection_t::GetInt(const std::string& key, int def) const {
    auto it = mKeys.find(key);
    // strtol reads the leading digits only, so a present key holding "abc" gives 0, not def, and
    // "12px" gives 12.
    return it == mKeys.end() ? def : static_cast<int>(std::strtol(it->second.value.c_str(), nullptr, 10));
}

float IniSection_t::GetFloat(const std::string& key, float def) const {
    auto it = mKeys.find(key);
    return it == mKeys.end() ? def : static_cast<float>(std::atof(it->second.value.c_str()));
}

unsigned int IniSection_t::GetHex(const std::string& key, unsigned int def) const {
    auto it = mKeys.find(key);
    // Base 16 accepts an optional 0x prefix, so "0x1F" and "1F" both give 31.
    return it == mKeys.end() ? def : static_cast<unsigned int>(std::strtoul(it->second.value.c_str(), nullptr, 16));
}

void IniSection_t::SetString(const std::string& key, const std::string& value) {
    // operator[] creates a missing entry with an empty comment; an existing entry keeps its
    // comment.
    mKeys[key].value = value;
}

void IniFile_t::Load(const std::string& name, bool clearFirst) {
    std::string bytes;
    // When the read fails nothing changes, even with clearFirst, so the old sections survive.
    if (ReadWholeFile(name, bytes, kMaxFileBytes)) {
        LoadBytes(bytes, clearFirst);
    }
}

IniFile_t ReadIniFile(const std::string& name) {
    IniFile_t ini;
    ini.Load(name, true);
    return ini;
}

void IniFile_t::LoadBytes(const std::string& bytes, bool clearFirst) {
    Parse(bytes.data(), bytes.size(), clearFirst);
}

void IniFile_t::Parse(const char* bytes, size_t length, bool clearFirst) {
    // This return comes before clearFirst is applied, so empty text never clears the sections.
    if (bytes == nullptr || length == 0) {
        return;
    }
    if (clearFirst) {
        mSections.clear();
    }
    IniSection_t* current = nullptr;
    std::string comments;
    size_t start = 0;
    while (start < length) {
        size_t end = start;
        while (end < length && bytes[end] != '\n') {
            ++end;
        }
        std::string line(bytes + start, end - start);
        // For a last line without a line feed, start becomes length + 1, which ends the loop.
        start = end + 1;
        // The CR of a CR LF; a CR that ends the text without a line feed stays part of the last line.
        if (end < length && !line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty() && line[0] == ';') {
            // Each gathered comment line ends in CR LF, whatever the file used, and waits for the
            // next header or key line.
            comments += line + "\r\n";
            continue;
        }
        if (!line.empty() && line[0] == '[') {
            size_t close = line.find(']');
            // The name runs to the first ']': "[a]b" gives "a"; with no ']', everything after '['
            // is the name.
            std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            // A repeated header reopens the same section: its keys stay and its comment is
            // replaced.
            current = &mSections[name];
            current->mComment = comments;
            comments.clear();
            continue;
        }
        // Lines before the first header are dropped, but the comments gathered so far stay pending
        // for that header.
        if (current == nullptr) {
            continue;
        }
        size_t equals = line.find('=');
        // With no '=', npos makes the whole line the key.
        std::string keyText = line.substr(0, equals);
        // Keys lose their spaces only; values lose spaces and tabs.
        const std::string key = TrimSpaces(keyText.data());
        if (equals != std::string::npos) {
            IniEntry_t& entry = current->mKeys[key];
            entry.value = TrimBlanks(line.substr(equals + 1));
            // An older comment on the entry stays when no comment lines came just before this
            // line.
            if (!comments.empty()) {
                entry.comment = comments;
            }
        } else if (!key.empty()) {
            current->mKeys[key].value.clear();
        }
        // Any other line inside a section, blank ones included, drops the pending comments, so a
        // blank line between a comment and its key loses the comment.
        comments.clear();
    }
}

IniSection_t& IniFile_t::GetSection(const std::string& name) {
    return mSections[name];
}

const IniSection_t* IniFile_t::FindSection(const std::string& name) const {
    auto it = mSections.find(name);
    // Unlike GetSection, a missing name gives null and adds no section.
    return it == mSections.end() ? nullptr : &it->second;
}
