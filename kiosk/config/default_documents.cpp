/*
 * Keeps the built-in config.xml and screensaver.xml texts as constant literals and hands them out
 * as string views. The literals have static storage, so each returned view stays valid for the
 * whole process and no call allocates. Every element sits on its own line, indented by one tab and
 * ended by CR LF.
 */
#include "kiosk/config/default_documents.h"

namespace paloma {

std::string_view DefaultConfigDocument() {
    // One element per key of KioskSettings, 33 in all, and DISC is left empty. The order differs
    // from SettingFieldsInReadOrder: here ScBV and LOBV come straight after KBV. So this
    // document's element order and the read position of a key are two separate things.
    static constexpr std::string_view kDocument =
        "<Config>\r\n"
        "\t<SNB>True</SNB>\r\n"
        "\t<SAB>True</SAB>\r\n"
        "\t<TBP>Top</TBP>\r\n"
        "\t<SBV>True</SBV>\r\n"
        "\t<MBV>True</MBV>\r\n"
        "\t<PBV>False</PBV>\r\n"
        "\t<KBV>False</KBV>\r\n"
        "\t<ScBV>True</ScBV>\r\n"
        "\t<LOBV>False</LOBV>\r\n"
        "\t<RFSURL>False</RFSURL>\r\n"
        "\t<RFSFILE>False</RFSFILE>\r\n"
        "\t<DHP>https://www.wikipedia.org/</DHP>\r\n"
        "\t<PSE>duckduckgo.com</PSE>\r\n"
        "\t<SSE1>www.bing.com</SSE1>\r\n"
        "\t<SSE2>www.google.com</SSE2>\r\n"
        "\t<SSE3>search.brave.com</SSE3>\r\n"
        "\t<SFA>True</SFA>\r\n"
        "\t<ABSE>4</ABSE>\r\n"
        "\t<WMS>https://mail.google.com/</WMS>\r\n"
        "\t<MFL>False</MFL>\r\n"
        "\t<MFA>False</MFA>\r\n"
        "\t<URLPATH>URLs.rfs</URLPATH>\r\n"
        "\t<FILEPATH>Files.rfs</FILEPATH>\r\n"
        "\t<UCC>False</UCC>\r\n"
        "\t<TPP>10</TPP>\r\n"
        "\t<DNP>https://www.bbc.co.uk/news</DNP>\r\n"
        "\t<IIM>False</IIM>\r\n"
        "\t<IMP>none</IMP>\r\n"
        "\t<IMT>0</IMT>\r\n"
        "\t<CHP>https://www.wikipedia.org/</CHP>\r\n"
        "\t<DISC></DISC>\r\n"
        "\t<SMSG>True</SMSG>\r\n"
        "\t<KID>KIOSK</KID>\r\n"
        "</Config>\r\n";
    return kDocument;
}

std::string_view DefaultScreenSaverDocument() {
    // The 11 elements match the defaults of ScreenSaverSettings. Only timeout and show hold values
    // that are read into integer fields (int32 and int16). Every other element is plain text.
    static constexpr std::string_view kDocument =
        "<ScreenSaver>\r\n"
        "\t<attributes>00111</attributes>\r\n"
        "\t<background>128 0 128</background>\r\n"
        "\t<char>0</char>\r\n"
        "\t<font>Verdana</font>\r\n"
        "\t<mode>1</mode>\r\n"
        "\t<size>32</size>\r\n"
        "\t<speed>10</speed>\r\n"
        "\t<text>Paloma. Click to Start...</text>\r\n"
        "\t<colour>255 255 255</colour>\r\n"
        "\t<timeout>60</timeout>\r\n"
        "\t<show>1</show>\r\n"
        "</ScreenSaver>\r\n";
    return kDocument;
}

}  // namespace paloma
