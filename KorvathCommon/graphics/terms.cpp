/*
 * Holds one process-wide table of localised texts keyed by lower-cased key, made empty on first
 * use and dropped by Destroy. LoadXml reads the rows of a spreadsheet document and adds or
 * overwrites entries one by one. LoadIni builds a fresh map from the keys of every section and
 * swaps it in whole. Stored texts have '#' turned into line breaks and are decoded from UTF-8. A
 * lookup lower-cases the key; on a miss it reports the key and gives the key back as it was asked.
 */
#include "graphics/terms.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "app/ini_file.h"
#include "app/log.h"
#include "app/missing_names.h"
#include "app/string_utils.h"
#include "app/xml_reader.h"
#include "graphics/data_numbers.h"

namespace {
std::unique_ptr<TTerms> gTerms;

std::string DataText(const TiXmlElement* cell) {
    // A null cell gives empty text.
    return cell != nullptr ? ReadXmlText(cell->FirstChildElement("Data")) : "";
}

// A cell of formatted text keeps its text in the "Font" child of its "ss:Data" child.
std::string FormattedText(const TiXmlElement* cell) {
    // Only called with a cell already checked to be non-null.
    const TiXmlElement* data = cell->FirstChildElement("ss:Data");
    return data != nullptr ? ReadXmlText(data->FirstChildElement("Font")) : "";
}
} // namespace

TTerms* TTerms::GetInstance() {
    if (!gTerms) {
        gTerms.reset(new TTerms());
    }
    return gTerms.get();
}

void TTerms::Destroy() {
    gTerms.reset();
}

TTerms* GetTerms() {
    return TTerms::GetInstance();
}

std::wstring TTerms::MakeText(std::string bytes) {
    // "A#B" is stored as two lines, "A" and "B".
    std::replace(bytes.begin(), bytes.end(), '#', '\n');
    return FromUtf8(bytes);
}

std::wstring TTerms::MakeSheetText(const std::string& key, const std::string& bytes) {
    std::wstring text = MakeText(bytes);
    // The limit counts decoded wide characters, not bytes.
    if (text.size() > kMaxTextLength) {
        TLogFile::Get()->Printf("term %s cut to %d characters", key.c_str(), static_cast<int>(kMaxTextLength));
        text.resize(kMaxTextLength);
    }
    return text;
}

bool TTerms::LoadXml(const std::string& fileName) {
    return LoadXml(ReadXmlSource(fileName));
}

bool TTerms::LoadXml(const TXmlSource& source) {
    const TiXmlElement* root = ParseXmlRoot(source);
    TXmlRootWalk walk;
    const TiXmlElement* sheet = root != nullptr ? root->FirstChildElement("Worksheet") : nullptr;
    const TiXmlElement* table = sheet != nullptr ? sheet->FirstChildElement("Table") : nullptr;
    if (table == nullptr) {
        return false;
    }
    std::vector<TiXmlElement*> rows;
    // Rows are gathered with kMostTerms as their bound.
    CollectXmlChildrenUpTo(table, "Row", kMostTerms, source.mName, rows);
    for (const TiXmlElement* row : rows) {
        const TiXmlElement* keyCell = row->FirstChildElement("Cell");
        const TiXmlElement* textCell = keyCell != nullptr ? keyCell->NextSiblingElement("Cell") : nullptr;
        // Keys that differ only by case land on one entry, and the later row wins.
        std::string key = ToLower(DataText(keyCell));
        // Rows with an empty key or a single cell are skipped.
        if (key.empty() || textCell == nullptr) {
            continue;
        }
        std::string bytes = DataText(textCell);
        // Plain cell data is used first; an empty one falls back to the formatted text.
        mTerms[key] = MakeSheetText(key, bytes.empty() ? FormattedText(textCell) : bytes);
    }
    return true;
}

bool TTerms::LoadIni(const std::string& fileName) {
    IniFile_t ini;
    ini.Load(fileName, true);
    return LoadIni(ini, fileName);
}

bool TTerms::LoadIni(const IniFile_t& ini, const std::string& fileName) {
    // A file with no sections leaves the table unchanged.
    if (ini.GetSections().empty()) {
        TLogFile::Get()->Printf("termins not found %s", fileName.c_str());
        return false;
    }
    std::map<std::string, std::wstring> terms;
    size_t read = 0;
    for (const auto& [section, entries] : ini.GetSections()) {
        for (const auto& [name, entry] : entries.GetKeys()) {
            // Every entry counts toward the bound, even one with an empty name; once the bound is
            // reached, the terms read so far replace the table and the call still succeeds.
            if (read == kMostTerms) {
                TLogFile::Get()->Printf("%s: more than %zu terms, the rest refused", fileName.c_str(), kMostTerms);
                mTerms.swap(terms);
                return true;
            }
            ++read;
            if (!name.empty()) {
                std::string key = ToLower(name);
                terms[key] = MakeText(entry.value);
            }
        }
    }
    // The file's terms replace the whole table, even when it holds none.
    mTerms.swap(terms);
    return true;
}

const std::wstring* TTerms::Find(const std::string& key) const {
    auto found = mTerms.find(ToLower(key));
    if (found == mTerms.end()) {
        if (!key.empty()) {
            // A missing empty key is not reported.
            ReportMissingName("term", key);
        }
        return nullptr;
    }
    return &found->second;
}

std::string TTerms::GetText(const std::string& key) const {
    const std::wstring* text = Find(key);
    // On a miss the key comes back in the case it was asked in.
    return text != nullptr ? ToMultiByte(*text) : key;
}

std::wstring TTerms::GetWideText(const std::string& key) const {
    const std::wstring* text = Find(key);
    return text != nullptr ? *text : FromUtf8(key);
}

std::wstring TTerms::Widen(const std::string& bytes) const {
    return FromUtf8(bytes);
}

std::string TTerms::Narrow(const std::wstring& text) const {
    return ToMultiByte(text);
}
