#pragma once

#include <cstdint>
#include <string>

namespace paloma {

// The 33 keys of config.xml, held for the life of the process.
struct KioskSettings {
    bool SNB = true;          // show the navigation bar (toolbar)
    bool SAB = true;          // show the address bar
    std::string TBP = "Top";  // toolbars position: "Top" or anything else for bottom
    bool SBV = true;          // Search button visible
    bool MBV = true;          // Mail button visible
    bool PBV = false;         // Print button visible (needs a print plug-in)
    bool KBV = false;         // Keyboard button visible (needs a keyboard plug-in)
    bool RFSURL = false;      // filter addresses with the URL allow-list
    bool RFSFILE = false;     // filter file types with the banned file-type list
    std::string DHP;          // home page
    std::string PSE;          // primary search engine
    std::string SSE1;         // secondary search engines (empty: none)
    std::string SSE2;
    std::string SSE3;
    std::string WMS;  // web mail page
    std::string URLPATH = "URLs.rfs";
    std::string FILEPATH = "Files.rfs";
    bool UCC = false;           // use credit controls
    std::int16_t TPP = 10;      // minutes of browsing per 100 credit units
    std::string DNP;            // news page; empty hides the News button
    bool IIM = false;           // instant-messenger support
    std::int16_t IMT = 0;       // messenger type 0..3
    bool MFA = false;           // mail to an address typed in the address bar
    bool MFL = false;           // mail from mailto: links
    std::string IMP = "none";   // messenger program path
    bool SFA = true;            // search from the address bar
    std::int16_t ABSE = 4;      // address-bar search engine 0..6
    bool ScBV = true;           // page scroll buttons visible
    std::string CHP;            // home page at zero credit
    bool LOBV = false;          // Log Off button visible
    std::string DISC;           // disclaimer page title; empty: no disclaimer lock
    bool SMSG = true;           // show messages when addresses or files are banned
    std::string KID = "KIOSK";  // kiosk name
};

// The 11 elements of screensaver.xml.
struct ScreenSaverSettings {
    std::string attributes = "00111";
    std::string background = "128 0 128";
    std::string charSet = "0";  // element "char"
    std::string font = "Verdana";
    std::string mode = "1";
    std::string size = "32";
    std::string speed = "10";
    std::string text = "Paloma. Click to Start...";
    std::string colour = "255 255 255";
    std::int32_t timeout = 60;  // idle seconds before the saver starts
    std::int16_t show = 1;      // 1 shows the saver, 0 ends the session at once
};

// Outgoing mail settings, plain text in memory, encrypted in the registry.
struct OutgoingMailSettings {
    std::string server;
    std::string user;
    std::string password;
    std::int32_t useAuth = 0;
};

// Administrator log-in, plain text in memory, encrypted in the registry.
struct AdminCredentials {
    std::string user;
    std::string password;
    // False when a stored value could not be decrypted (tampered or written with
    // another key): no log-in matches until the administrator stores new ones.
    bool readable = true;
};

}  // namespace paloma
