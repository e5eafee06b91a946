/*
 * Wraps a pugixml document that counts as loaded only when its first node is the named root
 * element and no element, text or CDATA follows that root. LoadFile and LoadText parse with
 * options that keep declarations, comments, instructions and doctypes as nodes. They then pass the
 * result to Parse, which sets status_, error_ and errorOffset_ and empties the tree on failure.
 * Root and SaveFile work only when the status is Ok, and the static helpers read and write element
 * text by exact child name.
 */
#include "common/xml/xml_document.h"

#include <sstream>

#include "common/utils/atomic_file.h"

namespace paloma {
namespace {

// Declarations, comments, processing instructions and document types are kept as
// nodes, so that the first-node rule can see them.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_declaration |
                                   pugi::parse_comments | pugi::parse_pi | pugi::parse_doctype;

// No declaration is written: the loader would refuse it as the first node.
constexpr unsigned kSaveOptions = pugi::format_indent | pugi::format_no_declaration;

}  // namespace

// A new document owns an empty tree and stays Missing until a load succeeds.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::LoadFile(const std::filesystem::path& path, std::string_view rootName) {
    XmlDocument document;
    std::error_code error;
    // The error_code overload keeps a failed filesystem query from throwing; such a failure reads
    // as "not a regular file".
    if (!std::filesystem::is_regular_file(path, error)) {
        document.error_ = "file not found: " + path.string();
        return document;
    }
    pugi::xml_parse_result result = document.doc_->load_file(path.c_str(), kParseOptions);
    // Read failures keep the Missing status, like an absent file; every other failure is left to
    // Parse.
    if (result.status == pugi::status_file_not_found || result.status == pugi::status_io_error ||
        result.status == pugi::status_out_of_memory) {
        document.error_ = std::string("cannot read ") + path.string() + ": " + result.description();
        return document;
    }
    return Parse(result, rootName, std::move(document));
}

XmlDocument XmlDocument::LoadText(std::string_view text, std::string_view rootName) {
    XmlDocument document;
    pugi::xml_parse_result result =
        document.doc_->load_buffer(text.data(), text.size(), kParseOptions);
    return Parse(result, rootName, std::move(document));
}

// Every failing branch resets the tree, so ToString of a failed document has no elements.
XmlDocument XmlDocument::Parse(const pugi::xml_parse_result& result, std::string_view rootName,
                               XmlDocument document) {
    if (!result) {
        document.status_ = XmlLoadStatus::Malformed;
        document.error_ = result.description();
        document.errorOffset_ = result.offset;
        document.doc_->reset();
        return document;
    }
    // Because kParseOptions keeps declarations and comments as nodes, any of them placed ahead of
    // the root becomes first_child here. The name comparison is case-sensitive.
    pugi::xml_node first = document.doc_->first_child();
    if (first.type() != pugi::node_element || rootName != first.name()) {
        document.status_ = XmlLoadStatus::WrongFirstNode;
        document.error_ = "the first node is not the element <" + std::string(rootName) + ">";
        document.doc_->reset();
        return document;
    }
    // pugixml accepts several top-level elements; a document has exactly one.
    for (pugi::xml_node node = first.next_sibling(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element || node.type() == pugi::node_pcdata ||
            node.type() == pugi::node_cdata) {
            document.status_ = XmlLoadStatus::Malformed;
            document.error_ = "content after the root element";
            document.doc_->reset();
            return document;
        }
    }
    document.status_ = XmlLoadStatus::Ok;
    return document;
}

pugi::xml_node XmlDocument::Root() const {
    if (!ok()) return {};
    return doc_->document_element();
}

std::string XmlDocument::ToString() const {
    std::ostringstream out;
    doc_->save(out, "\t", kSaveOptions, pugi::encoding_utf8);
    return out.str();
}

// A failed load never reaches the disk, so a broken file is not overwritten with an empty one.
bool XmlDocument::SaveFile(const std::filesystem::path& path) const {
    if (!ok()) return false;
    return WriteFileAtomically(path, ToString());
}

// Only element children are compared, so a comment or text node can never be returned.
pugi::xml_node XmlDocument::FirstChild(pugi::xml_node parent, std::string_view name) {
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element && name == child.name()) return child;
    }
    return {};
}

// Walks the subtree iteratively and joins text and CDATA from every depth in document order, so
// "a<![CDATA[<b>]]><i>c</i>" gives "a<b>c".
std::string XmlDocument::Text(pugi::xml_node element) {
    std::string text;
    for (pugi::xml_node node = element.first_child(); node;) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        }
        // Depth-first walk over the element's descendants.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a next sibling, stopping at element so the walk stays inside it.
        while (node && node != element && !node.next_sibling())
            node = node.parent();
        if (!node || node == element) break;
        node = node.next_sibling();
    }
    return text;
}

std::optional<std::string> XmlDocument::ChildText(pugi::xml_node parent, std::string_view name) {
    pugi::xml_node child = FirstChild(parent, name);
    if (!child) return std::nullopt;
    return Text(child);
}

// Every child is removed, elements too. An empty text leaves the element childless instead of
// adding an empty text node.
bool XmlDocument::SetText(pugi::xml_node element, std::string_view text) {
    if (element.type() != pugi::node_element) return false;
    while (element.first_child())
        element.remove_child(element.first_child());
    if (text.empty()) return true;
    // The copy supplies the null terminator that set_value needs and that a string_view may lack.
    return element.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

// A missing child is an empty node, which SetText rejects.
bool XmlDocument::SetChildText(pugi::xml_node parent, std::string_view name,
                               std::string_view text) {
    return SetText(FirstChild(parent, name), text);
}

}  // namespace paloma
