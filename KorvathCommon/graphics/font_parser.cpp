/*
 * Turns a font description's bytes into statements and runs them. The bytes are decoded to
 * characters, and CollectChar drops comments and leading blanks and splits the text into
 * statements. Tokenize cuts each statement into a tree of single and list elements, and the
 * subclass's HandleCommand interprets that tree. The parameter getters then resolve Define names
 * and quotes through Resolve, GetDefine and Unquote. Two counters bound the work a file can cause:
 * mStatementElements per statement as written, and mCopiedElements for copies of Define values
 * across the whole description.
 */
#include "graphics/font_parser.h"

#include <algorithm>

#include "app/file_object.h"
#include "app/log.h"
#include "app/string_utils.h"

namespace {
// In a UTF-16 file ReadUnits treats this unit as the end of a statement, whatever the collector
// state is; short-circuiting means CollectChar never sees it, so it is never added to the
// statement.
constexpr wchar_t kUtf16EndMark = 0xFFFF;

bool IsQuote(wchar_t c) {
    return c == L'\'' || c == L'"';
}

// The file's characters: UTF-16 code units after a byte-order mark, else one per byte. An odd
// trailing byte of a UTF-16 file is a short read and ends the text.
std::wstring DecodeDescription(const std::string& bytes, bool& utf16) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    bool little = bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE;
    bool big = bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF;
    utf16 = little || big;
    if (!utf16) {
        // Without a mark each byte becomes one character through WidenBytes.
        return WidenBytes(bytes);
    }
    std::wstring units;
    units.reserve(bytes.size() / 2);
    // Starts after the two-byte mark, and the condition i + 1 < size drops an odd last byte.
    // Little-endian bytes 41 00 give 0x41 | (0x00 << 8) = 0x0041, and big-endian 00 41 give the
    // same unit.
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        unsigned int first = byte(i);
        unsigned int second = byte(i + 1);
        units += static_cast<wchar_t>(little ? first | (second << 8) : (first << 8) | second);
    }
    return units;
}

std::wstring UndefinedNameMessage(const std::wstring& name) {
    return L"Unable to Dereference \"" + name + L"\"";
}
} // namespace

std::unique_ptr<DataElement> SingleDataElementW::Clone() const {
    return std::make_unique<SingleDataElementW>(mText);
}

// Lists copy deeply through Assign, so a clone never shares elements with its source.
std::unique_ptr<DataElement> ListDataElement::Clone() const {
    auto copy = std::make_unique<ListDataElement>();
    copy->Assign(*this);
    return copy;
}

void ListDataElement::Assign(const ListDataElement& other) {
    // Cleared first, so assigning replaces the items rather than adding to them.
    mItems.clear();
    for (const auto& item : other.mItems) {
        mItems.push_back(item->Clone());
    }
}

DataElement* ListDataElement::Append(std::unique_ptr<DataElement> item) {
    mItems.push_back(std::move(item));
    // Returns the stored pointer so a caller can keep filling the element after the list owns it,
    // as TokenizeList does with its current token.
    return mItems.back().get();
}

namespace {
// Elements of a value, lists included; the value's depth is bounded, so the recursion is.
size_t CountElements(const DataElement& element) {
    if (!element.IsList()) {
        return 1;
    }
    const auto& list = static_cast<const ListDataElement&>(element);
    // A list counts itself plus its contents: ((a b) c) counts 1 + (1 + 1 + 1) + 1 = 5.
    size_t count = 1;
    for (size_t i = 0; i < list.Size(); ++i) {
        count += CountElements(list.At(i));
    }
    return count;
}
} // namespace

int GetListDepth(const DataElement& element) {
    if (!element.IsList()) {
        return 0;
    }
    const auto& list = static_cast<const ListDataElement&>(element);
    int deepest = 0;
    for (size_t i = 0; i < list.Size(); ++i) {
        deepest = std::max(deepest, GetListDepth(list.At(i)));
    }
    // (a (b)) gives max(0, 1) + 1 = 2; an empty list gives 1.
    return deepest + 1;
}

bool DescParserW::ReadFile(const std::string& path) {
    mLastError.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxFileBytes)) {
        // A failed read is only logged, and mLastError stays empty because it was just cleared.
        TLogFile::Get()->Printf("error load font file %s", path.c_str());
        return false;
    }
    return ReadBytes(bytes);
}

bool DescParserW::ReadBytes(const std::string& bytes) {
    mLastError.clear();
    // The copy budget spans the whole description, so it restarts here and not per statement.
    mCopiedElements = 0;
    bool utf16 = false;
    std::wstring units = DecodeDescription(bytes, utf16);
    bool result = ReadUnits(units, utf16);
    mStatement.clear();
    return result;
}

bool DescParserW::ReadUnits(const std::wstring& units, bool utf16) {
    mCollect = TCollectState();
    mStatement.clear();
    for (wchar_t c : units) {
        // The first failing statement returns at once and leaves the rest of the text unread.
        bool ends = (utf16 && c == kUtf16EndMark) || CollectChar(c);
        if (ends && !EndStatement()) {
            return false;
        }
    }
    // Text after the last end is run as a final statement, and an empty one succeeds.
    return EndStatement();
}

bool DescParserW::CollectChar(wchar_t c) {
    TCollectState& s = mCollect;
    // Carriage returns are dropped everywhere, even inside quotes, so CRLF files read like LF
    // ones.
    if (c == L'\r') {
        return false;
    }
    // At a line start, blanks and newlines are skipped. A '#' as the first non-blank character
    // makes the whole line a comment, while a '#' later in a line is ordinary text.
    if (s.lineStart) {
        if (c == L' ' || c == L'\t' || c == L'\n') {
            return false;
        }
        s.lineStart = false;
        if (c == L'#') {
            s.comment = true;
            return false;
        }
    }
    if (s.comment) {
        // The newline that ends a comment is dropped as well.
        if (c == L'\n') {
            s.comment = false;
            s.lineStart = true;
        }
        return false;
    }
    bool quoted = s.singleQuotes || s.doubleQuotes;
    // Inside quotes a backslash is held back and re-emitted before the next character, so the
    // escape survives for Tokenize. Because of the else-if chain, an escaped quote does not toggle
    // the quote state here.
    if (s.backslash) {
        s.backslash = false;
        mStatement += L'\\';
    } else if (quoted && c == L'\\') {
        s.backslash = true;
        return false;
    } else if (!quoted && c == L';' && (mOptions & kSemicolonEndsStatement) != 0) {
        return true;
    } else if (c == L'\'' && !s.doubleQuotes) {
        s.singleQuotes = !s.singleQuotes;
    } else if (c == L'"' && !s.singleQuotes) {
        s.doubleQuotes = !s.doubleQuotes;
    }
    mStatement += c;
    // Newlines stay in the statement, where Tokenize treats them as separators, and they turn
    // line-start skipping back on.
    if (c == L'\n') {
        s.lineStart = true;
    }
    return false;
}

bool DescParserW::EndStatement() {
    std::wstring statement;
    // Swapping the text out leaves mStatement empty whatever RunStatement does. Resetting the
    // collector means quote or comment state never spills over, and after "a; # note" the rest is
    // a comment because lineStart is true again.
    statement.swap(mStatement);
    mCollect = TCollectState();
    // Blank statements, such as the text after a final ';', never reach HandleCommand.
    if (statement.empty()) {
        return true;
    }
    return RunStatement(statement);
}

bool DescParserW::RunStatement(const std::wstring& statement) {
    ListDataElement items;
    size_t position = 0;
    // The element count starts from zero for each statement.
    mStatementElements = 0;
    if (!Tokenize(statement, items, false, position)) {
        return false;
    }
    if (items.Size() == 0) {
        return true;
    }
    // A statement that starts with a list has no command word.
    if (items.At(0).IsList()) {
        return Error(L"Missing Command");
    }
    return HandleCommand(items);
}

bool DescParserW::Tokenize(const std::wstring& text, ListDataElement& out, bool nested, size_t& position) {
    // Top-level calls start at depth 0 and nested ones at 1, so kMaxListDepth bounds the depth as
    // written.
    return TokenizeList(text, out, nested, position, nested ? 1 : 0);
}

bool DescParserW::TokenizeList(const std::wstring& text, ListDataElement& out, bool nested, size_t& position,
                               int depth) {
    if (depth > kMaxListDepth) {
        return Error(L"List Nesting Too Deep");
    }
    bool backslash = false;
    bool singleQuotes = false;
    bool doubleQuotes = false;
    SingleDataElementW* token = nullptr;
    // Starts a new counted single at the first character after a start, separator or bracket, and
    // extends it after that; separators reset token to null so the next character begins another.
    const auto append = [&](wchar_t c) {
        if (token == nullptr) {
            ++mStatementElements;
            token = static_cast<SingleDataElementW*>(out.Append(std::make_unique<SingleDataElementW>()));
        }
        token->Text() += c;
    };
    while (position < text.size()) {
        // Checked before every character, so an oversized statement stops as soon as it passes the
        // bound.
        if (mStatementElements > kMostStatementElements) {
            return Refuse("elements of a statement", kMostStatementElements);
        }
        wchar_t c = text[position++];
        if (backslash) {
            append(c);
            backslash = false;
        } else if (c == L'\\') {
            backslash = true;
        } else if (c == L'\'' && !doubleQuotes) {
            // Quotes stay part of the token so that Unquote and IsImmediate can later tell a
            // quoted string from a name; a quote of the other kind inside is plain text.
            singleQuotes = !singleQuotes;
            append(c);
        } else if (c == L'"' && !singleQuotes) {
            doubleQuotes = !doubleQuotes;
            append(c);
        } else if (singleQuotes || doubleQuotes) {
            append(c);
        } else if (c == L')') {
            // In a nested call ')' returns to the caller with position just past it.
            return nested ? true : Error(L"Unexpected List End");
        } else if (c == L'(') {
            // A '(' directly after token text, as in a(b), is refused. The sublist is counted
            // before it is filled and appended only once its ')' has been found.
            if (token != nullptr) {
                return Error(L"Unexpected List Start");
            }
            auto list = std::make_unique<ListDataElement>();
            ++mStatementElements;
            if (!TokenizeList(text, *list, true, position, depth + 1)) {
                return false;
            }
            out.Append(std::move(list));
        } else if (c == L' ' || c == L'\t' || c == L'\n' || c == L',') {
            token = nullptr;
        } else {
            append(c);
        }
    }
    return EndTokenList(nested, singleQuotes, doubleQuotes);
}

bool DescParserW::EndTokenList(bool nested, bool singleQuotes, bool doubleQuotes) {
    // Repeated because the last characters of the text may have added elements after the loop's
    // final check.
    if (mStatementElements > kMostStatementElements) {
        return Refuse("elements of a statement", kMostStatementElements);
    }
    if (singleQuotes) {
        return Error(L"Unterminated Single Quotes");
    }
    if (doubleQuotes) {
        return Error(L"Unterminated Double Quotes");
    }
    // A nested call that reaches the end of the text never saw its ')'.
    return nested ? Error(L"Unterminated List") : true;
}

bool DescParserW::Resolve(const ListDataElement& source, ListDataElement& out) {
    // Cleared first, so a result never mixes with earlier content.
    out.Clear();
    if (!ResolveItems(source, out)) {
        return false;
    }
    // Defines may hold lists, so a resolved list can be deeper than any written one.
    if (GetListDepth(out) > kMaxListDepth) {
        out.Clear();
        return Error(L"List Nesting Too Deep");
    }
    return true;
}

bool DescParserW::ResolveItems(const ListDataElement& source, ListDataElement& out) {
    for (size_t i = 0; i < source.Size(); ++i) {
        const DataElement& item = source.At(i);
        if (item.IsList()) {
            // A list is resolved recursively into a fresh sublist, which keeps its shape.
            auto* list = static_cast<ListDataElement*>(out.Append(std::make_unique<ListDataElement>()));
            if (!ResolveItems(static_cast<const ListDataElement&>(item), *list)) {
                return false;
            }
            continue;
        }
        const std::wstring& text = static_cast<const SingleDataElementW&>(item).GetText();
        if (text.empty()) {
            continue;
        }
        // A quoted token becomes its unquoted text and a number or sign stays as written. Any
        // other token must name a Define, whose value is cloned whole, so a list value stays a
        // list; an unknown name fails the statement.
        if (IsQuote(text[0])) {
            out.Append(std::make_unique<SingleDataElementW>(Unquote(text)));
        } else if (IsImmediate(text)) {
            out.Append(std::make_unique<SingleDataElementW>(text));
        } else if (const DataElement* value = GetDefine(text)) {
            // The clone is charged to the description-wide budget before it is made.
            if (!ChargeCopy(*value)) {
                return false;
            }
            out.Append(value->Clone());
        } else {
            return Error(UndefinedNameMessage(text));
        }
    }
    return true;
}

bool DescParserW::Error(const std::wstring& message) {
    mLastError = message;
    return false;
}

bool DescParserW::Refuse(const char* what, size_t /*bound*/) {
    return Error(L"Too Many " + WidenBytes(what));
}

const DataElement* DescParserW::GetDefine(const std::wstring& name) const {
    // Names are matched upper-cased, as SetDefine stores them, so lookups ignore letter case as
    // far as ToUpperWide maps it.
    auto found = mDefines.find(ToUpperWide(name));
    return found == mDefines.end() ? nullptr : found->second.get();
}

void DescParserW::SetDefine(const std::wstring& name, std::unique_ptr<DataElement> value) {
    mDefines[ToUpperWide(name)] = std::move(value);
}

bool DescParserW::ChargeCopy(const DataElement& value) {
    // A define of ((a b) c) charges 5. The error is set only once the running total passes the
    // bound.
    mCopiedElements += CountElements(value);
    return mCopiedElements <= kMaxCopiedElements || Error(L"Lists Too Large");
}

bool DescParserW::GetStringParam(const DataElement& param, std::wstring& out) {
    out.clear();
    if (param.IsList()) {
        return false;
    }
    const std::wstring& text = static_cast<const SingleDataElementW&>(param).GetText();
    // A single that names a Define yields that define's unquoted text. Any other single is
    // unquoted as it stands, so an unknown bare name is taken as text and not as an error.
    const DataElement* value = GetDefine(text);
    if (value == nullptr) {
        out = Unquote(text);
        return true;
    }
    if (value->IsList()) {
        // A list, or a define that holds a list, gives false without setting an error.
        return false;
    }
    out = Unquote(static_cast<const SingleDataElementW*>(value)->GetText());
    return true;
}

bool DescParserW::TakeSingles(const ListDataElement& list, std::vector<std::wstring>& out) {
    for (size_t i = 0; i < list.Size(); ++i) {
        if (list.At(i).IsList()) {
            // A list item clears out, so callers never see a partial list; texts are otherwise
            // taken as they stand, with no error message set.
            out.clear();
            return false;
        }
        out.push_back(static_cast<const SingleDataElementW&>(list.At(i)).GetText());
    }
    return true;
}

bool DescParserW::GetStringListParam(const DataElement& param, std::vector<std::wstring>& out) {
    out.clear();
    if (param.IsList()) {
        ListDataElement resolved;
        // A written list is resolved first, so its names are replaced and its quotes removed.
        return Resolve(static_cast<const ListDataElement&>(param), resolved) && TakeSingles(resolved, out);
    }
    const std::wstring& name = static_cast<const SingleDataElementW&>(param).GetText();
    const DataElement* value = GetDefine(name);
    if (value == nullptr) {
        return Error(UndefinedNameMessage(name));
    }
    // A define's flat list is taken as stored and charged to the copy budget. A define that holds
    // a single fails without an error, unlike an unknown name.
    return value->IsList() && ChargeCopy(*value) && TakeSingles(static_cast<const ListDataElement&>(*value), out);
}

bool DescParserW::GetListParam(const DataElement& param, ListDataElement& out) {
    if (param.IsList()) {
        return Resolve(static_cast<const ListDataElement&>(param), out);
    }
    const DataElement* value = GetDefine(static_cast<const SingleDataElementW&>(param).GetText());
    // Only the budget case sets an error; an unknown name or a define that holds a single fails
    // silently.
    if (value == nullptr || !value->IsList() || !ChargeCopy(*value)) {
        return false;
    }
    out.Assign(static_cast<const ListDataElement&>(*value));
    return true;
}

namespace {
template <typename T, typename Parse>
bool ParseAll(const std::vector<std::wstring>& strings, std::vector<T>& out, Parse parse) {
    out.clear();
    for (const std::wstring& text : strings) {
        T value{};
        // Stops at the first text the parser rejects, leaving out holding the values before it.
        if (!parse(text, value)) {
            return false;
        }
        out.push_back(value);
    }
    return true;
}
} // namespace

bool DescParserW::GetIntListParam(const DataElement& param, std::vector<int>& out) {
    std::vector<std::wstring> strings;
    out.clear();
    // Fails when any item is a list or does not parse.
    return GetStringListParam(param, strings) && ParseAll(strings, out, ParseWideInt);
}

bool DescParserW::GetFloatListParam(const DataElement& param, std::vector<float>& out) {
    std::vector<std::wstring> strings;
    out.clear();
    return GetStringListParam(param, strings) && ParseAll(strings, out, ParseWideFloat);
}

bool DescParserW::IsImmediate(const std::wstring& text) {
    if (text.empty()) {
        return false;
    }
    wchar_t c = text[0];
    // Only the first character decides: "-x" counts as immediate and "x1" counts as a name.
    return (c >= L'0' && c <= L'9') || c == L'-' || c == L'+' || IsQuote(c);
}

std::wstring DescParserW::Unquote(const std::wstring& text) {
    if (text.empty() || !IsQuote(text[0])) {
        return text;
    }
    wchar_t quote = text[0];
    std::wstring result;
    // After the opening quote a doubled quote stands for one and a lone quote is dropped, so a text that
    // starts or ends with a doubled quote (the apostrophe written '''') keeps exactly one.
    for (size_t i = 1; i < text.size(); ++i) {
        // For 'It''s' the pair after t becomes one quote and the closing quote is dropped, giving
        // It's; a lone quote in the middle, as in 'a'b', is dropped too, giving ab.
        if (text[i] != quote) {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == quote) {
            result += quote;
            ++i;
        }
    }
    return result;
}

std::wstring DescParserW::ElementToString(const DataElement& element) {
    if (!element.IsList()) {
        return static_cast<const SingleDataElementW&>(element).GetText();
    }
    const auto& list = static_cast<const ListDataElement&>(element);
    // Writes lists back in parenthesised, comma-separated form, so a, (b, c) becomes (a, (b, c));
    // singles keep their text as stored.
    std::wstring text = L"(";
    for (size_t i = 0; i < list.Size(); ++i) {
        if (i > 0) {
            text += L", ";
        }
        text += ElementToString(list.At(i));
    }
    return text + L")";
}
