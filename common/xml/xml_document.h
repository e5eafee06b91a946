#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace paloma {

enum class XmlLoadStatus {
    Ok,
    Missing,         // the file does not exist or cannot be read
    Malformed,       // not well-formed XML
    WrongFirstNode,  // something other than the named root element comes first
};

// An XML document whose first node must be a named root element: no declaration,
// comment, processing instruction or document type may come before it (leading
// whitespace is fine). Elements are looked up by exact, case-sensitive name.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    static XmlDocument LoadFile(const std::filesystem::path& path, std::string_view rootName);
    static XmlDocument LoadText(std::string_view text, std::string_view rootName);

    bool ok() const { return status_ == XmlLoadStatus::Ok; }
    XmlLoadStatus status() const { return status_; }
    // What went wrong, for a log line; empty when loaded.
    const std::string& error() const { return error_; }
    // The byte offset of a parse error (0 otherwise).
    std::ptrdiff_t errorOffset() const { return errorOffset_; }

    // The root element (an empty node when not loaded).
    pugi::xml_node Root() const;

    // Saves without an XML declaration, so that LoadFile accepts the result; the file
    // is replaced atomically. False when it cannot be written.
    bool SaveFile(const std::filesystem::path& path) const;
    std::string ToString() const;

    // The first child element of `parent` named exactly `name` (empty node if none).
    static pugi::xml_node FirstChild(pugi::xml_node parent, std::string_view name);
    // The text of an element: all its text and CDATA content joined.
    static std::string Text(pugi::xml_node element);
    // The text of the first child element named `name`; std::nullopt when missing.
    static std::optional<std::string> ChildText(pugi::xml_node parent, std::string_view name);
    // Replaces the content of an element with `text`. False for an empty node.
    static bool SetText(pugi::xml_node element, std::string_view text);
    // SetText on the first child named `name`; false when it is missing.
    static bool SetChildText(pugi::xml_node parent, std::string_view name, std::string_view text);

private:
    static XmlDocument Parse(const pugi::xml_parse_result& result, std::string_view rootName,
                             XmlDocument document);

    std::unique_ptr<pugi::xml_document> doc_;
    XmlLoadStatus status_ = XmlLoadStatus::Missing;
    std::string error_;
    std::ptrdiff_t errorOffset_ = 0;
};

}  // namespace paloma
