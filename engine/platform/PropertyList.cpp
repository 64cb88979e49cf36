/*
 * Converts between XML property lists and Value trees. Reading lets pugixml parse the text, checks
 * the root, and then descends recursively: one function picks the conversion by element name, and
 * the dictionary and array readers call it again for their children, one level deeper. The first
 * error stops the whole descent and the half-built tree is thrown away. Writing walks a tree the
 * same way and appends indented text to a single string. Scalars are text on both sides, so a true
 * element is read as "1" and written back as a string element holding 1.
 */
#include "engine/platform/PropertyList.h"

#include <pugixml.hpp>

#include <cstring>

namespace engine {

namespace {

// Nesting deeper than this is not a table but an attack on the stack.
constexpr int kMaxDepth = 256;
// A string of blanks is still a string: keep whitespace that is an element's only text.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

// Holds the error of one read while the three mutually recursive functions run. Each returns false
// once something has failed, and its caller must pass that on at once.
struct Reader
{
    std::string error;

    // Keeps the first message only, and returns false so that a caller can report and leave in one
    // statement.
    bool fail(std::string message)
    {
        if (error.empty()) error = std::move(message);
        return false;
    }

    bool read(const pugi::xml_node& node, Value& out, int depth)
    {
        // The root is at depth 0, so an element at depth 256 is still read and one at 257 is
        // refused.
        if (depth > kMaxDepth) return fail("nested too deeply");
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) return readDict(node, out, depth);
        if (std::strcmp(name, "array") == 0) return readArray(node, out, depth);
        if (std::strcmp(name, "true") == 0) {
            out = Value("1");
        } else if (std::strcmp(name, "false") == 0) {
            out = Value("0");
        } else if (std::strcmp(name, "data") == 0) {
            std::string text;
            // Blanks are dropped wherever they stand, since base64 is usually wrapped and
            // indented: "AB", a line break, a tab and "CD" come out as "ABCD". The text is not
            // decoded.
            for (const char* c = node.child_value(); *c; ++c)
                if (!std::strchr(" \t\r\n", *c)) text += *c;
            out = Value(std::move(text));
        } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0 ||
                   std::strcmp(name, "real") == 0 || std::strcmp(name, "date") == 0) {
            // An element without text gives the empty string, not null.
            out = Value(node.text().get());
        } else {
            return fail(std::string("unknown element <") + name + ">");
        }
        return true;
    }

    bool readDict(const pugi::xml_node& node, Value& out, int depth)
    {
        ValueMap& map = out.asMap();
        // Each round consumes a key and the element after it, stepping over comments and other
        // nodes that are not elements. Key a, integer 5, key b, true gives a = "5" and b = "1".
        for (pugi::xml_node key = node.first_child(); key; key = key.next_sibling()) {
            if (key.type() != pugi::node_element) continue;
            if (std::strcmp(key.name(), "key") != 0)
                return fail(std::string("<") + key.name() + "> where a <key> belongs");
            pugi::xml_node value = key.next_sibling();
            while (value && value.type() != pugi::node_element) value = value.next_sibling();
            // A key directly after a key is an error; taking it as the value would shift every
            // later pair by one.
            if (!value || std::strcmp(value.name(), "key") == 0)
                return fail(std::string("key \"") + key.text().get() + "\" has no value");
            // A repeated key keeps its first place and takes the later value.
            if (!read(value, map[key.text().get()], depth + 1)) return false;
            // Continue from the value, so that the loop's own step moves past it to the next key.
            key = value;
        }
        return true;
    }

    bool readArray(const pugi::xml_node& node, Value& out, int depth)
    {
        ValueVector& vector = out.asVector();
        for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
            if (item.type() != pugi::node_element) continue;
            // The element is added first and filled in place. The recursion writes only inside it,
            // so the reference to the last item holds.
            vector.emplace_back();
            if (!read(item, vector.back(), depth + 1)) return false;
        }
        return true;
    }
};

void escapeInto(std::string& out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // XML parsers turn a raw carriage return into a line feed, so it must go out as a
        // character reference to survive reading. Quotes need no escape because this text is only
        // placed between tags, never in attributes.
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
}

// Appends one value at the given depth, one tab per level, each piece ending in a newline so that
// siblings simply follow one another.
void writeValue(std::string& out, const Value& value, int depth)
{
    std::string indent(static_cast<size_t>(depth), '\t');
    switch (value.getType()) {
    case Value::Type::kMap:
        if (value.asMap().empty()) {
            out += indent + "<dict/>\n";
            return;
        }
        out += indent + "<dict>\n";
        for (const auto& [key, item] : value.asMap()) {
            out += indent + "\t<key>";
            escapeInto(out, key);
            out += "</key>\n";
            writeValue(out, item, depth + 1);
        }
        out += indent + "</dict>\n";
        return;
    case Value::Type::kVector:
        if (value.asVector().empty()) {
            out += indent + "<array/>\n";
            return;
        }
        out += indent + "<array>\n";
        for (const Value& item : value.asVector()) writeValue(out, item, depth + 1);
        out += indent + "</array>\n";
        return;
    case Value::Type::kString:
    case Value::Type::kNone:
        // Null has no form of its own in a property list; it reads back as the empty string.
        out += indent + "<string>";
        escapeInto(out, value.asString());
        out += "</string>\n";
        return;
    }
}

} // namespace

// Each failure below goes through the reader, so a null result comes with a message.
Value readPropertyList(std::string_view xml, std::string* error)
{
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_auto);
    Reader reader;
    Value root;
    if (!parsed) {
        reader.fail(std::string("not XML: ") + parsed.description() + " at byte " +
                    std::to_string(parsed.offset));
    } else if (pugi::xml_node plist = document.child("plist"); !plist) {
        reader.fail("no <plist> element");
    } else {
        pugi::xml_node top = plist.first_child();
        while (top && top.type() != pugi::node_element) top = top.next_sibling();
        if (!top)
            reader.fail("empty <plist>");
        else if (std::strcmp(top.name(), "dict") != 0 && std::strcmp(top.name(), "array") != 0)
            reader.fail(std::string("root is <") + top.name() + ">, not a dictionary or array");
        else if (!reader.read(top, root, 0))
            root = Value();
    }
    // Written on success too, where it is empty, so a string reused between calls keeps no old
    // message.
    if (error) *error = reader.error;
    return root;
}

std::string writePropertyList(const Value& root)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    // The reader accepts only a dictionary or an array as root, so a scalar or null root is
    // written as an empty dictionary.
    writeValue(out, root.isVector() ? root : (root.isMap() ? root : Value(ValueMap{})), 0);
    out += "</plist>\n";
    return out;
}

} // namespace engine
