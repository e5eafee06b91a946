/*
 * End-to-end tests that drive real WebBrowser instances, made by a WebBrowserFactory, against a
 * local TestHttpServer. RecordingEvents records every callback and answers the navigation gate
 * with a settable decision. Tests then compare what the gate saw with what the server actually
 * received through server_.requested(), so a refused address is shown never to leave the engine.
 * The helpers load, script and click wait with QTest::qWaitFor bounded by kBound. The other tests
 * cover written pages, fields, errors, downloads, keys, dialogs, renderer loss and session reset.
 */
#include "platform/qt/web_browser.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineProfile>
#include <csignal>
#include <functional>

#include "platform/qt/engine_error_status.h"
#include "platform/qt/kiosk_web_page.h"
#include "platform/qt/kiosk_web_view.h"
#include "platform/qt/test_http_server.h"
#include "platform/qt/web_browser_factory.h"

namespace paloma {
namespace {

// Upper bound in milliseconds for every wait. A wait that runs out makes qWaitFor return false,
// and the test fails instead of hanging.
constexpr int kBound = 20000;

// Fake BrowserEvents that records every call and answers with the configured decisions, so tests
// can inspect afterwards what the browser reported.
class RecordingEvents : public BrowserEvents {
public:
    // Answer for every navigation not in `refused`. Tests usually switch it to Cancel only after
    // their first page has loaded.
    NavigationDecision decision = NavigationDecision::Allow;
    std::vector<NavigationRequest> requests;
    std::vector<std::string> completed;
    std::vector<std::pair<std::string, int>> errors;
    std::vector<std::string> downloads;
    // Downloads are refused unless a test changes this.
    NavigationDecision downloadDecision = NavigationDecision::Cancel;
    // When unset, onNewWindow answers nullptr.
    std::function<Browser*()> newWindow;
    int closing = 0;
    int rendererGone = 0;

    // Addresses refused whatever `decision` says.
    std::vector<std::string> refused;

    // Each request is recorded before the decision, so a cancelled navigation still shows up in
    // `requests`.
    NavigationDecision onBeforeNavigate(const NavigationRequest& request) override {
        requests.push_back(request);
        if (std::find(refused.begin(), refused.end(), request.url) != refused.end())
            return NavigationDecision::Cancel;
        return decision;
    }
    Browser* onNewWindow() override { return newWindow ? newWindow() : nullptr; }
    void onWindowClosing() override { ++closing; }
    void onDocumentComplete(const std::string& url, bool) override { completed.push_back(url); }
    // Errors are recorded and always allowed, so the browser goes on with its default handling.
    NavigationDecision onNavigateError(const std::string& url, int status, bool) override {
        errors.emplace_back(url, status);
        return NavigationDecision::Allow;
    }
    NavigationDecision onDownloadRequested(const std::string& url) override {
        downloads.push_back(url);
        return downloadDecision;
    }
    void onRendererGone() override { ++rendererGone; }

    // Exact string match on the request address, so callers must pass the address in the form the
    // gate receives it.
    bool sawRequestFor(const std::string& url) const {
        for (const NavigationRequest& request : requests)
            if (request.url == url) return true;
        return false;
    }
    bool completedWith(const std::string& url) const {
        return std::find(completed.begin(), completed.end(), url) != completed.end();
    }
};

class WebBrowserTest : public ::testing::Test {
protected:
    // The factory has no host, so each browser view is a top-level window.
    void SetUp() override {
        factory_ = std::make_unique<WebBrowserFactory>();
        browser_ = makeBrowser(events_);
    }

    // The extra browsers and the main browser are released before the factory. Destroying them
    // posts deferred deletes, one pass per level of view, page and profile, which the loop below
    // flushes.
    void TearDown() override {
        extra_.clear();
        browser_.reset();
        factory_.reset();
        // Views, pages and then the profile are deleted from the event loop.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every test browser is a Tab, so downloads reach the kiosk. It is given a size and shown so
    // that the clicks below land on a laid-out page.
    std::unique_ptr<Browser> makeBrowser(RecordingEvents& events) {
        std::unique_ptr<Browser> browser = factory_->createBrowser(BrowserRole::Tab);
        browser->setEvents(&events);
        browser->setGeometry({0, 0, 12000, 9000});
        browser->setVisible(true);
        return browser;
    }

    // The cast holds because WebBrowserFactory::createBrowser only makes WebBrowser objects.
    static WebBrowser& web(Browser& browser) { return static_cast<WebBrowser&>(browser); }

    // Returns true once the gate has let the page through and onDocumentComplete reported the same
    // address. It returns false if that does not happen within kBound.
    bool load(const QString& path) {
        const std::string url = server_.url(path).toStdString();
        browser_->navigate(url);
        return QTest::qWaitFor([&] { return events_.completedWith(url); }, kBound);
    }

    // Runs in the page's main world, so it sees the page's own variables, such as `seen` below. If
    // the callback never comes, the test fails and an invalid QVariant is returned.
    QVariant script(Browser& browser, const QString& source) {
        QVariant result;
        bool done = false;
        web(browser).page()->runJavaScript(source, [&](const QVariant& value) {
            result = value;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kBound));
        return result;
    }

    // A real mouse click in the middle of the element with this id.
    void click(Browser& browser, const QString& id) {
        // Takes the element's centre in viewport coordinates and uses it as a point in the render
        // widget. For example, a box at x=10 with width 40 gives x=30.
        const QVariantList box =
            script(browser, QStringLiteral("(function(){var r=document.getElementById('%1')"
                                           ".getBoundingClientRect();return [r.x+r.width/2,"
                                           "r.y+r.height/2];})()")
                                .arg(id))
                .toList();
        ASSERT_EQ(box.size(), 2);
        // The view's focus proxy is the widget that receives input for the page, so mouse and key
        // events are sent there.
        QWidget* target = web(browser).view()->focusProxy();
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(box[0].toInt(), box[1].toInt()));
    }

    TestHttpServer server_;
    RecordingEvents events_;
    std::unique_ptr<WebBrowserFactory> factory_;
    std::unique_ptr<Browser> browser_;
    std::vector<std::unique_ptr<Browser>> extra_;
};

// The gate must see a user click as a main-frame Link request. When cancelled, /b never reaches
// the server and the address stays on /a.
TEST_F(WebBrowserTest, CancelledLinkIsNeverRequested) {
    server_.serve(
        "/a",
        {200, "text/html", "<title>A</title><a id=go href='/b' style='font-size:40px'>b</a>", {}});
    server_.serve("/b", {200, "text/html", "<title>B</title>", {}});
    ASSERT_TRUE(load("/a"));
    events_.decision = NavigationDecision::Cancel;

    click(*browser_, "go");

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return events_.sawRequestFor(server_.url("/b").toStdString()); }, kBound));
    EXPECT_EQ(events_.requests.back().kind, NavigationKind::Link);
    EXPECT_TRUE(events_.requests.back().isMainFrame);
    EXPECT_FALSE(server_.requested().contains("/b"));
    EXPECT_EQ(browser_->url(), server_.url("/a").toStdString());
}

// The first hop /moved is allowed and fetched, and the 302 target goes back to the gate as a
// Redirect. Refusing it means /target is never requested.
TEST_F(WebBrowserTest, RefusedRedirectTargetIsNeverRequested) {
    server_.serve("/moved", {302, "text/html", {}, "Location: /target\r\n"});
    server_.serve("/target", {200, "text/html", "<title>Target</title>", {}});
    const std::string target = server_.url("/target").toStdString();
    events_.refused.push_back(target);

    browser_->navigate(server_.url("/moved").toStdString());

    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.sawRequestFor(target); }, kBound));
    EXPECT_EQ(events_.requests.back().kind, NavigationKind::Redirect);
    EXPECT_TRUE(server_.requested().contains("/moved"));
    EXPECT_FALSE(server_.requested().contains("/target"));
}

// Subframe loads also pass the gate, marked as not main frame. A refused frame is never fetched,
// while the outer page still completes.
TEST_F(WebBrowserTest, RefusedFrameIsNeverRequested) {
    server_.serve("/outer", {200, "text/html", "<title>Outer</title><iframe src='/inner'>", {}});
    server_.serve("/inner", {200, "text/html", "<p>inner</p>", {}});
    const std::string inner = server_.url("/inner").toStdString();
    events_.refused.push_back(inner);

    ASSERT_TRUE(load("/outer"));

    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.sawRequestFor(inner); }, kBound));
    EXPECT_FALSE(events_.requests.back().isMainFrame);
    EXPECT_FALSE(server_.requested().contains("/inner"));
}

// The submit click reaches the gate as FormSubmitted before any POST body is sent.
TEST_F(WebBrowserTest, RefusedFormPostIsNeverSent) {
    server_.serve("/form", {200,
                            "text/html",
                            "<form action='/post' method=post><input name=q value=x>"
                            "<input type=submit id=send value=Send style='font-size:40px'></form>",
                            {}});
    ASSERT_TRUE(load("/form"));
    const std::string post = server_.url("/post").toStdString();
    events_.refused.push_back(post);

    click(*browser_, "send");

    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.sawRequestFor(post); }, kBound));
    EXPECT_EQ(events_.requests.back().kind, NavigationKind::FormSubmitted);
    EXPECT_FALSE(server_.requested().contains("/post"));
}

// The about: form submission reaches the gate with its fields form-encoded into the query, so the
// value 'x y' arrives as x+y.
TEST_F(WebBrowserTest, InPageAboutLinksAndFormsReachTheGateAsAboutAddresses) {
    server_.serve("/page",
                  {200,
                   "text/html",
                   "<a id=cfg href='about:config' style='font-size:40px'>config</a><br>"
                   "<form action='about:apply' method=post><input name=DHP value='x y'>"
                   "<input type=submit id=apply value=Apply style='font-size:40px'></form>",
                   {}});
    ASSERT_TRUE(load("/page"));

    click(*browser_, "cfg");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.sawRequestFor("about:config"); }, kBound));
    click(*browser_, "apply");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return events_.sawRequestFor("about:apply?DHP=x+y"); }, kBound));
    // Commands are carried out by the kiosk, never loaded.
    EXPECT_EQ(browser_->url(), server_.url("/page").toStdString());
}

// All three clicks are sent before waiting. The wait targets the last link, and the two earlier
// ones are then checked without waiting.
TEST_F(WebBrowserTest, LinksWithSchemesTheEngineDoesNotKnowReachTheGate) {
    server_.serve("/page", {200,
                            "text/html",
                            "<a id=quit href='action:quit' style='font-size:40px'>quit</a><br>"
                            "<a id=mail href='mailto:a@example.org' style='font-size:40px'>mail"
                            "</a><br><a id=other href='kiosk-e2e-unknown:x' "
                            "style='font-size:40px'>other</a>",
                            {}});
    ASSERT_TRUE(load("/page"));

    for (const char* id : {"quit", "mail", "other"})
        click(*browser_, id);

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return events_.sawRequestFor("kiosk-e2e-unknown:x"); }, kBound));
    EXPECT_TRUE(events_.sawRequestFor("action:quit"));
    EXPECT_TRUE(events_.sawRequestFor("mailto:a@example.org"));
    EXPECT_EQ(browser_->url(), server_.url("/page").toStdString());
}

// No wait between navigate and the check: the gate is asked inside navigate itself, and none of
// these addresses replaces the loaded page.
TEST_F(WebBrowserTest, EngineInternalAddressesNeverLoadAndTypedAboutGoesToTheGate) {
    server_.serve("/a", {200, "text/html", "<title>A</title>", {}});
    ASSERT_TRUE(load("/a"));
    const std::string before = browser_->url();
    for (const char* address : {"view-source:http://127.0.0.1/", "chrome://settings",
                                "devtools://devtools/bundled/inspector.html", "about:config",
                                "mailto:a@example.org", "action:quit"}) {
        browser_->navigate(address);
        EXPECT_TRUE(events_.sawRequestFor(address)) << address;
    }
    EXPECT_EQ(browser_->url(), before);
}

// The kiosk's onNewWindow returns a second browser, built with its own RecordingEvents. /b is
// gated and loaded there, and the first browser stays on /a.
TEST_F(WebBrowserTest, TargetBlankLinkOpensInTheBrowserTheKioskHandsBack) {
    server_.serve(
        "/a",
        {200, "text/html", "<a id=go target=_blank href='/b' style='font-size:40px'>b</a>", {}});
    server_.serve("/b", {200, "text/html", "<title>B</title>", {}});
    RecordingEvents second;
    events_.newWindow = [&] {
        extra_.push_back(makeBrowser(second));
        return extra_.back().get();
    };
    ASSERT_TRUE(load("/a"));

    click(*browser_, "go");

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return second.completedWith(server_.url("/b").toStdString()); }, kBound));
    EXPECT_TRUE(second.sawRequestFor(server_.url("/b").toStdString()));
    EXPECT_EQ(browser_->url(), server_.url("/a").toStdString());
}

// The page calls window.open 50 times without a user gesture. The script round trip makes sure the
// page has run before the count is checked, and the kiosk is never asked for a window.
TEST_F(WebBrowserTest, ScriptWithoutAClickCannotOpenWindows) {
    int asked = 0;
    events_.newWindow = [&]() -> Browser* {
        ++asked;
        return nullptr;
    };
    server_.serve("/a", {200,
                         "text/html",
                         "<script>for (var i = 0; i < 50; ++i) "
                         "window.open('/b' + i);</script>",
                         {}});
    ASSERT_TRUE(load("/a"));
    EXPECT_EQ(script(*browser_, "1").toInt(), 1);
    EXPECT_EQ(asked, 0);
}

// A page written with setHtml reports its base address and a decoded title. It does not go through
// the gate, so `requests` stays empty.
TEST_F(WebBrowserTest, GeneratedPageReportsItsBaseAddressWithoutAskingTheGate) {
    browser_->setHtml("<title>Kiosk &amp; Page</title><p>x</p>", "http://kiosk.invalid/page");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.completedWith("http://kiosk.invalid/page"); },
                                kBound));
    EXPECT_EQ(browser_->url(), "http://kiosk.invalid/page");
    EXPECT_EQ(browser_->title(), "Kiosk & Page");
    EXPECT_TRUE(events_.requests.empty());
}

// 30000 paragraphs are written and then counted back, which shows the page arrives whole. The
// relative link 'next' resolves against /lists/page to /lists/next.
TEST_F(WebBrowserTest, GeneratedPageAboveTheDataAddressLimitShowsInFull) {
    server_.serve("/next", {200, "text/html", "<title>Next</title>", {}});
    // Over 2 MiB once percent-encoded: the engine would refuse it as data.
    std::string html = "<html><head><title>Big &lt;list&gt;</title></head><body>";
    for (int i = 0; i < 30000; ++i)
        html += "<p>entry <b>" + std::to_string(i) + "</b></p>";
    html += "<a id=next href='next'>next</a></body></html>";
    const std::string base = server_.url("/lists/page").toStdString();
    browser_->setHtml(html, base);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.completedWith(base); }, kBound));
    EXPECT_EQ(browser_->url(), base);
    EXPECT_EQ(browser_->title(), "Big <list>");
    EXPECT_EQ(script(*browser_, "document.getElementsByTagName('p').length").toInt(), 30000);
    // Relative links resolve against the base address.
    EXPECT_EQ(browser_->links(),
              std::vector<std::string>{server_.url("/lists/next").toStdString()});
    EXPECT_TRUE(events_.requests.empty());
}

// Even in a written page, the about: link goes to the gate, and the written page stays shown.
TEST_F(WebBrowserTest, AboutLinkInAWrittenPageReachesTheGate) {
    const std::string base = "http://kiosk.invalid/settings";
    browser_->setHtml("<a id=cfg href='about:config' style='font-size:40px'>config</a>", base);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.completedWith(base); }, kBound));

    click(*browser_, "cfg");

    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.sawRequestFor("about:config"); }, kBound));
    EXPECT_EQ(browser_->url(), base);
}

// setHtml and navigate are called back to back. The written page must complete first, before the
// results page that was asked for right after it.
TEST_F(WebBrowserTest, WrittenPageShowsBeforeTheNavigationAskedForRightAfterIt) {
    server_.serve("/results", {200, "text/html", "<title>Results</title>", {}});
    const std::string searching = "http://kiosk.invalid/typed";
    const std::string results = server_.url("/results").toStdString();

    browser_->setHtml("<p>Searching...</p>", searching);
    browser_->navigate(results);

    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.completedWith(results); }, kBound));
    ASSERT_TRUE(events_.completedWith(searching));
    EXPECT_EQ(events_.completed.front(), searching);
}

// With every navigation now refused, going back through history to the written page must still
// show it. The unchanged request count shows the gate was not asked.
TEST_F(WebBrowserTest, GoingBackToAWrittenPageDoesNotAskTheGateAgain) {
    server_.serve("/next", {200, "text/html", "<title>Next</title>", {}});
    const std::string written = "http://kiosk.invalid/written";
    browser_->setHtml("<title>Written</title>", written);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.completedWith(written); }, kBound));
    ASSERT_TRUE(load("/next"));
    events_.decision = NavigationDecision::Cancel;
    const std::size_t before = events_.requests.size();

    browser_->goBack();

    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.completed.back() == written; }, kBound))
        << events_.completed.back();
    EXPECT_EQ(browser_->title(), "Written");
    EXPECT_EQ(events_.requests.size(), before);
}

// A typed data: address and a clicked blob: link each add exactly one gate request. Comparing
// rfind at position 0 checks the address prefix, and the cancelled loads leave title A in place.
TEST_F(WebBrowserTest, TypedDataAndLinkedBlobAddressesReachTheGate) {
    server_.serve("/a", {200,
                         "text/html",
                         "<title>A</title><a id=blob style='font-size:40px'>blob</a><script>"
                         "document.getElementById('blob').href = URL.createObjectURL("
                         "new Blob(['<title>B</title>'], {type: 'text/html'}));</script>",
                         {}});
    ASSERT_TRUE(load("/a"));
    events_.decision = NavigationDecision::Cancel;
    const std::size_t before = events_.requests.size();

    browser_->navigate("data:text/html,<title>D</title>");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.requests.size() == before + 1; }, kBound));
    EXPECT_EQ(events_.requests.back().url.rfind("data:text/html,", 0), 0u);
    click(*browser_, "blob");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.requests.size() == before + 2; }, kBound));
    EXPECT_EQ(events_.requests.back().url.rfind("blob:http://127.0.0.1:", 0), 0u);

    EXPECT_EQ(browser_->title(), "A");
}

// An anchor with the download attribute is still a navigation the gate sees first. Cancelling it
// means the file is never fetched, and no download is reported.
TEST_F(WebBrowserTest, DownloadLinkGoesToTheGateBeforeAnythingIsRequested) {
    server_.serve("/file.exe", {200, "application/octet-stream", QByteArray(16, 'x'), {}});
    server_.serve("/a", {200,
                         "text/html",
                         "<a id=dl download href='/file.exe' style='font-size:40px'>file</a>",
                         {}});
    ASSERT_TRUE(load("/a"));
    events_.decision = NavigationDecision::Cancel;

    click(*browser_, "dl");

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return events_.sawRequestFor(server_.url("/file.exe").toStdString()); }, kBound));
    EXPECT_FALSE(server_.requested().contains("/file.exe"));
    EXPECT_TRUE(events_.downloads.empty());
}

// The anchor is created by script and never added to the document. The engine reports it only as a
// download, which the default Cancel decision turns away before the server is contacted.
TEST_F(WebBrowserTest, DownloadStartedByScriptOutsideTheDocumentIsNeverRequested) {
    server_.serve("/file.exe", {200, "application/octet-stream", QByteArray(16, 'x'), {}});
    server_.serve("/a", {200,
                         "text/html",
                         "<button id=dl style='font-size:40px' onclick=\"var "
                         "a=document.createElement('a');a.href='/"
                         "file.exe';a.download='f';a.click();\">file</button>",
                         {}});
    ASSERT_TRUE(load("/a"));

    click(*browser_, "dl");

    // The engine still reports the download, which fails without a byte.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events_.downloads.empty(); }, kBound));
    EXPECT_FALSE(server_.requested().contains("/file.exe"));
}

// fieldValue decodes the attribute entity and reports a checked box as "1". An unknown id or name
// gives nullopt. Quotes and a backslash must survive a round trip through setFieldValue. links()
// returns absolute addresses in document order.
TEST_F(WebBrowserTest, FieldsAndLinksAreReadAndWritten) {
    server_.serve("/form", {200,
                            "text/html",
                            "<input id=name value='a&quot;b'><input type=checkbox name=on checked>"
                            "<a href='/x'>x</a><a href='https://example.invalid/y'>y</a>",
                            {}});
    ASSERT_TRUE(load("/form"));
    EXPECT_EQ(browser_->fieldValue("name"), "a\"b");
    EXPECT_EQ(browser_->fieldValue("on"), "1");
    EXPECT_EQ(browser_->fieldValue("absent"), std::nullopt);
    EXPECT_TRUE(browser_->setFieldValue("name", "it's \"new\"\\"));
    EXPECT_EQ(browser_->fieldValue("name"), "it's \"new\"\\");
    EXPECT_EQ(browser_->links(), (std::vector<std::string>{server_.url("/x").toStdString(),
                                                           "https://example.invalid/y"}));
}

// An HTTP 404 is reported with status 404. For a refused connection, a server is created and
// deleted to get an address that no longer answers. That error must map to the status
// EngineErrorStatus gives it.
TEST_F(WebBrowserTest, LoadErrorsBecomeKioskStatuses) {
    browser_->navigate(server_.url("/nothing-here").toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events_.errors.empty(); }, kBound));
    EXPECT_EQ(events_.errors.back().second, 404);

    TestHttpServer* closed = new TestHttpServer;
    const std::string refused = closed->url("/").toStdString();
    delete closed;
    browser_->navigate(refused);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.errors.size() == 2; }, kBound));
    EXPECT_EQ(events_.errors.back(),
              std::make_pair(refused, EngineErrorStatus::downloadError(0x4)));
}

// Downloads are pointed at an empty temporary folder, so any byte written would show up. The
// attachment header makes the engine treat the response as a download, which the default Cancel
// decision refuses.
TEST_F(WebBrowserTest, DownloadsAreOfferedToTheKioskAndCancelled) {
    QTemporaryDir folder;
    factory_->profile()->setDownloadPath(folder.path());
    server_.serve("/file.exe", {200, "application/octet-stream", QByteArray(4096, 'x'),
                                "Content-Disposition: attachment; filename=file.exe\r\n"});
    server_.serve("/a", {200, "text/html", "<title>A</title>", {}});
    ASSERT_TRUE(load("/a"));
    browser_->navigate(server_.url("/file.exe").toStdString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !events_.downloads.empty(); }, kBound));
    EXPECT_EQ(events_.downloads.front(), server_.url("/file.exe").toStdString());
    // The download was cancelled inside the request: nothing was ever written.
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Ctrl+P is switched off and Ctrl+B is not. The page appends each Ctrl key it receives, so `seen`
// equal to "b" shows P was dropped and B still delivered.
TEST_F(WebBrowserTest, SwitchedOffCtrlAcceleratorsNeverReachThePage) {
    server_.serve("/keys", {200,
                            "text/html",
                            "<script>var seen='';document.addEventListener('keydown',function(e)"
                            "{if(e.ctrlKey&&e.key.length==1)seen+=e.key;});</script><p>keys</p>",
                            {}});
    ASSERT_TRUE(load("/keys"));
    browser_->setCtrlAcceleratorEnabled('P', false);
    QWidget* target = web(*browser_).view()->focusProxy();
    browser_->setFocus();
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_B, Qt::ControlModifier);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return script(*browser_, "seen").toString() == "b"; }, kBound))
        << script(*browser_, "seen").toString().toStdString();
}

// In silent mode, alert returns at once and confirm answers true, so the expression yields 7 and
// not 3.
TEST_F(WebBrowserTest, SilentScriptDialogsDoNotBlockThePage) {
    browser_->setScriptDialogs(ScriptDialogs::Silent);
    server_.serve("/a", {200, "text/html", "<title>A</title>", {}});
    ASSERT_TRUE(load("/a"));
    EXPECT_EQ(script(*browser_, "alert('x'); confirm('y') ? 7 : 3").toInt(), 7);
}

// window.close must be reported exactly once. Killing the render process must produce one
// onRendererGone, and loading a page afterwards checks that the browser recovers.
TEST_F(WebBrowserTest, PageClosingItsWindowAndRendererCrashAreReported) {
    server_.serve("/a", {200, "text/html", "<title>A</title>", {}});
    ASSERT_TRUE(load("/a"));
    script(*browser_, "window.close(); 1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.closing == 1; }, kBound));

    ::kill(static_cast<pid_t>(web(*browser_).page()->renderProcessPid()), SIGKILL);
    ASSERT_TRUE(QTest::qWaitFor([&] { return events_.rendererGone == 1; }, kBound));
    // The browser stays usable.
    ASSERT_TRUE(load("/a"));
}

// The browser is released before the new session, so nothing holds the old profile. events_ is
// reset in place because the new browser is given the same member. The same page must then see no
// cookie.
TEST_F(WebBrowserTest, NewSessionStartsWithoutTheOldCookies) {
    server_.serve("/a", {200, "text/html", "<title>A</title>", {}});
    ASSERT_TRUE(load("/a"));
    script(*browser_, "document.cookie = 'kept=1; max-age=3600'; 1");
    ASSERT_EQ(script(*browser_, "document.cookie").toString(), "kept=1");

    browser_.reset();
    factory_->startNewSession();
    events_ = RecordingEvents();
    browser_ = makeBrowser(events_);
    ASSERT_TRUE(load("/a"));
    EXPECT_EQ(script(*browser_, "document.cookie").toString(), "");
}

}  // namespace
}  // namespace paloma
