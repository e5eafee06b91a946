/*
 * Loads the kiosk's start-up configuration and saves it back. LoadConfiguration reads the lang.ini
 * captions and the registry's admin credentials, then the keys of config.xml in a fixed order,
 * counting how many convert; a missing or unconvertible key, or failed mail settings, stops the
 * read and logs that count. On failure the user is told, and the built-in default document is
 * parsed instead and written over config.xml. Both paths then read screensaver.xml element by
 * element and drop the messenger switch when its program is missing. The save methods rebuild each
 * file from its built-in document, so element order stays fixed.
 */
#include "kiosk/config/configuration_store.h"

#include <filesystem>

#include "common/registry/ini_file.h"
#include "common/xml/xml_document.h"
#include "kiosk/config/default_documents.h"
#include "kiosk/config/registry_names.h"
#include "kiosk/config/settings_fields.h"

namespace paloma {

namespace {

// All three names are joined to the configuration folder, never the program folder.
constexpr const char* kConfigFile = "config.xml";
constexpr const char* kScreenSaverFile = "screensaver.xml";
constexpr const char* kCaptionFile = "lang.ini";

std::string joinPath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

ConfigurationStore::ConfigurationStore(FileSystem& files, KioskLogs& logs, ModRegistry& registry,
                                       const UtilityLibrary& utilities, MessageBoxes& messageBoxes,
                                       const PlatformSettings& platform)
    : files_(files),
      logs_(logs),
      registry_(registry),
      utilities_(utilities),
      messageBoxes_(messageBoxes),
      platform_(platform) {}

void ConfigurationStore::setFolders(std::string programFolder, std::string configFolder) {
    programFolder_ = std::move(programFolder);
    configFolder_ = std::move(configFolder);
}

std::string ConfigurationStore::configPath(const char* fileName) const {
    return joinPath(configFolder_, fileName);
}

LoadedConfiguration ConfigurationStore::LoadConfiguration(
    const std::function<void()>& beforeDefaultsMessage) {
    LoadedConfiguration loaded;
    loadCaptions(loaded.captions);

    const std::string configXml = configPath(kConfigFile);
    const std::optional<std::string> text = files_.readFile(configXml);
    XmlDocument document;
    if (text) document = XmlDocument::LoadText(*text, "Config");

    // Counts the keys converted before the failure; this is the position written to the error
    // line.
    int position = 0;
    bool readComplete = false;
    // A malformed or missing status is treated like a missing file, so the log says missing and
    // the position stays 0.
    if (!text || document.status() == XmlLoadStatus::Malformed ||
        document.status() == XmlLoadStatus::Missing) {
        logs_.WriteBootLog("!! config XML [" + configXml + "] missing");
        loaded.admin = readAdminCredentials();
    } else {
        // A document that does not start with <Config> is well-formed but has no
        // settings element: the first key fails at position 0.
        logs_.WriteBootLog("OK: config XML loaded");
        // Credentials are read on both branches, whether or not the keys convert.
        loaded.admin = readAdminCredentials();
        const pugi::xml_node root = document.ok() ? document.Root() : pugi::xml_node();
        KioskSettings& settings = loaded.settings;
        bool keysRead = true;
        for (const SettingField& field : SettingFieldsInReadOrder()) {
            const std::optional<std::string> value = XmlDocument::ChildText(root, field.key);
            if (!value || !AssignSettingField(settings, field, *value)) {
                keysRead = false;
                break;
            }
            ++position;
            // Called once, right after the IMT key converts; a path key read after that point
            // would stay unresolved.
            if (std::string_view(field.key) == "IMT") resolveListPaths(settings);
        }
        if (keysRead) {
            readComplete = true;
            // Mail settings are read only when a mail switch is on. A registry value that does not
            // convert then counts as an error after the last key, reported as kPositionAfterKeys.
            if ((settings.MFA || settings.MFL) && !loadMailSettings(loaded)) {
                position = kPositionAfterKeys;
                readComplete = false;
            }
        }
        if (readComplete) {
            // TPP 15 gives 9.0 seconds per unit; with UCC off the rate stays 0.
            if (settings.UCC) loaded.secondsPerUnit = settings.TPP * 0.6;
            logs_.WriteBootLog("OK: config XML read complete");
            loaded.screenSaver = loadScreenSaver();
            keepMessengerOnlyWhenPresent(settings);
            loaded.hideLogo = settings.UCC;
            return loaded;
        }
    }

    logs_.WriteBootLog("!! XML Error at position " + std::to_string(position));

    // The callback runs before the message box, so a caller can clear its splash first.
    if (beforeDefaultsMessage) beforeDefaultsMessage();
    messageBoxes_.show(MessageIcon::Information, "Paloma",
                       "Unable to load current settings.\n\nLoading default settings.",
                       MessageButtons::Ok);
    const XmlDocument defaults = XmlDocument::LoadText(DefaultConfigDocument(), "Config");
    KioskSettings settings;
    // Defaults go through the same field conversion; a key absent from the built-in document gets
    // an empty string.
    for (const SettingField& field : SettingFieldsInReadOrder()) {
        AssignSettingField(settings, field,
                           XmlDocument::ChildText(defaults.Root(), field.key).value_or(""));
    }
    // Paths are resolved after all keys here, since this loop never stops early.
    resolveListPaths(settings);
    loaded.settings = settings;
    loaded.mail = {};
    loaded.secondsPerUnit = 0.0;
    loaded.defaultsLoaded = true;
    // The defaults overwrite config.xml in the configuration folder; the log line appears only
    // when the write succeeds.
    if (files_.writeFileAtomic(configXml, defaults.ToString())) {
        logs_.WriteBootLog("!! created default XML");
    }
    // Same tail as the success path: screen saver settings, the messenger check and the logo flag.
    loaded.screenSaver = loadScreenSaver();
    keepMessengerOnlyWhenPresent(loaded.settings);
    loaded.hideLogo = loaded.settings.UCC;
    return loaded;
}

void ConfigurationStore::loadCaptions(ButtonCaptions& captions) {
    const std::string path = configPath(kCaptionFile);
    // A file that exists but cannot be read counts as absent.
    const std::optional<std::string> text =
        files_.exists(path) ? files_.readFile(path) : std::nullopt;
    captions.setFromFile(text.has_value());
    if (!text) return;
    const IniFile ini = IniFile::Parse(*text);
    for (const ButtonCaptions::Key& key : ButtonCaptions::keys()) {
        // Keys missing from the Lang section take their defaults; a key present with an empty
        // value keeps the empty string.
        captions.setCaption(key.button, ini.Get("Lang", key.iniKey).value_or(key.defaultCaption));
    }
}

std::optional<std::string> ConfigurationStore::decrypt(const std::string& stored) const {
    return utilities_.DeCrypt(stored, platform_.keyString);
}

AdminCredentials ConfigurationStore::readAdminCredentials() {
    AdminCredentials admin;
    const std::string storedUser =
        registry_.ReadAppValue(kRegistryCompany, kRegistryApplication, "KA", "");
    const std::string storedPassword =
        registry_.ReadAppValue(kRegistryCompany, kRegistryApplication, "KB", "");
    // The platform values are the starting point and apply only when the registry holds nothing.
    admin.user = platform_.adminUser;
    admin.password = platform_.adminPassword;
    if (!storedUser.empty()) {
        const auto plain = decrypt(storedUser);
        // A stored value that does not decrypt becomes empty rather than the platform default, and
        // marks the credentials unreadable.
        admin.user = plain.value_or("");
        admin.readable = admin.readable && plain.has_value();
    }
    if (!storedPassword.empty()) {
        const auto plain = decrypt(storedPassword);
        admin.password = plain.value_or("");
        admin.readable = admin.readable && plain.has_value();
    }
    return admin;
}

bool ConfigurationStore::loadMailSettings(LoadedConfiguration& loaded) {
    OutgoingMailSettings& mail = loaded.mail;
    // K1 defaults to "none", which marks no stored server; the comparison below is made before any
    // decrypting.
    mail.server = registry_.ReadAppValue(kRegistryCompany, kRegistryApplication, "K1", "none");
    mail.user = registry_.ReadAppValue(kRegistryCompany, kRegistryApplication, "K2", "");
    mail.password = registry_.ReadAppValue(kRegistryCompany, kRegistryApplication, "K3", "");
    const auto useAuth = ParseSettingInt32(
        registry_.ReadAppValue(kRegistryCompany, kRegistryApplication, "K4", "0"));
    // A K4 value that does not convert fails the whole load.
    if (!useAuth) return false;
    mail.useAuth = *useAuth;
    // Without a server, both mail switches are turned off and the load still counts as complete.
    if (mail.server == "none") {
        loaded.settings.MFA = false;
        loaded.settings.MFL = false;
        return true;
    }
    // A value that does not decrypt is left empty; the send then fails visibly.
    for (std::string* field : {&mail.server, &mail.user, &mail.password}) {
        if (!field->empty()) *field = decrypt(*field).value_or("");
    }
    return true;
}

ScreenSaverSettings ConfigurationStore::loadScreenSaver() {
    const XmlDocument defaults = XmlDocument::LoadText(DefaultScreenSaverDocument(), "ScreenSaver");
    XmlDocument document;
    if (const auto text = files_.readFile(configPath(kScreenSaverFile))) {
        document = XmlDocument::LoadText(*text, "ScreenSaver");
    }
    // A missing, unreadable or bad screensaver.xml falls back to the whole built-in document.
    const pugi::xml_node root = document.ok() ? document.Root() : defaults.Root();
    // Elements that are missing or do not convert keep their built-in values.
    const auto text = [&](const char* name) {
        if (auto value = XmlDocument::ChildText(root, name)) return *value;
        return XmlDocument::ChildText(defaults.Root(), name).value_or("");
    };
    ScreenSaverSettings saver;
    saver.attributes = text("attributes");
    saver.background = text("background");
    saver.charSet = text("char");
    saver.font = text("font");
    saver.mode = text("mode");
    saver.size = text("size");
    saver.speed = text("speed");
    saver.text = text("text");
    saver.colour = text("colour");
    // A non-numeric value keeps the struct's initial value rather than the document default.
    saver.timeout = ParseSettingInt32(text("timeout")).value_or(saver.timeout);
    saver.show = ParseSettingInt16(text("show")).value_or(saver.show);
    return saver;
}

void ConfigurationStore::resolveListPaths(KioskSettings& settings) const {
    // Only the exact default names move to the program folder; any other path, relative or not,
    // stays as given.
    if (settings.URLPATH == "URLs.rfs") settings.URLPATH = joinPath(programFolder_, "URLs.rfs");
    if (settings.FILEPATH == "Files.rfs") settings.FILEPATH = joinPath(programFolder_, "Files.rfs");
}

void ConfigurationStore::keepMessengerOnlyWhenPresent(KioskSettings& settings) const {
    // Checked on both load paths, so a saved True does not survive when the program at IMP is
    // absent.
    if (settings.IIM && !files_.exists(settings.IMP)) settings.IIM = false;
}

bool ConfigurationStore::SaveConfiguration(const KioskSettings& settings) {
    // Starting from the built-in document keeps its element order; every field then overwrites its
    // element.
    XmlDocument document = XmlDocument::LoadText(DefaultConfigDocument(), "Config");
    for (const SettingField& field : SettingFieldsInReadOrder()) {
        XmlDocument::SetChildText(document.Root(), field.key, FormatSettingField(settings, field));
    }
    return files_.writeFileAtomic(configPath(kConfigFile), document.ToString());
}

bool ConfigurationStore::SaveScreenSaverSettings(const ScreenSaverSettings& saver) {
    XmlDocument document = XmlDocument::LoadText(DefaultScreenSaverDocument(), "ScreenSaver");
    const pugi::xml_node root = document.Root();
    XmlDocument::SetChildText(root, "attributes", saver.attributes);
    XmlDocument::SetChildText(root, "background", saver.background);
    XmlDocument::SetChildText(root, "char", saver.charSet);
    XmlDocument::SetChildText(root, "font", saver.font);
    XmlDocument::SetChildText(root, "mode", saver.mode);
    XmlDocument::SetChildText(root, "size", saver.size);
    XmlDocument::SetChildText(root, "speed", saver.speed);
    XmlDocument::SetChildText(root, "text", saver.text);
    XmlDocument::SetChildText(root, "colour", saver.colour);
    // Timeout and show are written as decimal text, matching the integer parse on load.
    XmlDocument::SetChildText(root, "timeout", std::to_string(saver.timeout));
    XmlDocument::SetChildText(root, "show", std::to_string(saver.show));
    return files_.writeFileAtomic(configPath(kScreenSaverFile), document.ToString());
}

}  // namespace paloma
