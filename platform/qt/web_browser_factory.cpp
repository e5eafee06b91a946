/*
 * Builds the off-the-record web engine profile for a kiosk session and hands out browsers bound to
 * it. The constructor installs the input filter on the whole application and creates the first
 * profile. createBrowser gives each WebBrowser a copy of the current profile pointer, so a browser
 * made before startNewSession keeps the old profile alive until that browser is destroyed.
 * createProfile holds cache and cookies in memory, locks down the default settings, and adds the
 * scheme handlers, the request interceptor and a script injected into every document. It also
 * sends downloads through handleDownload.
 */
#include "platform/qt/web_browser_factory.h"

#include <QCoreApplication>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "platform/qt/about_scheme_handler.h"
#include "platform/qt/generated_page_handler.h"
#include "platform/qt/kiosk_web_page.h"
#include "platform/qt/request_interceptor.h"
#include "platform/qt/web_browser.h"
#include "platform/qt/web_schemes.h"

namespace paloma {
namespace {

// Changes the profile's default settings, so every page later created on the profile starts with
// these features off.
void lockDown(QWebEngineSettings* settings) {
    settings->setAttribute(QWebEngineSettings::NavigateOnDropEnabled, false);
    // window.open only on a user gesture: a page cannot flood the kiosk with tabs.
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, false);
    settings->setAttribute(QWebEngineSettings::ScreenCaptureEnabled, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::AllowRunningInsecureContent, false);
    settings->setAttribute(QWebEngineSettings::AllowGeolocationOnInsecureOrigins, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, false);
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
}

// Downloads are only for pages of role Tab. A download whose page is not a KioskWebPage
// (qobject_cast gives nullptr) or has another role is cancelled without asking the kiosk.
void handleDownload(QWebEngineDownloadRequest* download) {
    auto* page = qobject_cast<KioskWebPage*>(download->page());
    if (!page || page->role() != BrowserRole::Tab) {
        download->cancel();
        return;
    }
    // The kiosk gets the address fully percent-encoded, and any answer but Allow cancels the
    // download. So with the test's default Cancel decision, nothing is written to the download
    // folder.
    const std::string url = download->url().toString(QUrl::FullyEncoded).toStdString();
    if (page->events().onDownloadRequested(url) == NavigationDecision::Allow)
        download->accept();
    else
        download->cancel();
}

}  // namespace

// An application-wide event filter sees input for every widget, including the engine's render
// widgets of all browsers made here.
WebBrowserFactory::WebBrowserFactory(QWidget* host) : host_(host) {
    QCoreApplication::instance()->installEventFilter(&inputFilter_);
    profile_ = createProfile();
}

WebBrowserFactory::~WebBrowserFactory() {
    // The application object may already be gone when the factory is destroyed, so the filter is
    // removed only while it exists.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(&inputFilter_);
}

std::shared_ptr<QWebEngineProfile> WebBrowserFactory::createProfile() {
    // A profile without a storage name is off the record: nothing reaches the disk.
    std::shared_ptr<QWebEngineProfile> profile(new QWebEngineProfile(),
                                               [](QWebEngineProfile* p) { p->deleteLater(); });
    // Cache and cookies are kept in memory, so replacing the profile drops them too.
    profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
    profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    profile->setSpellCheckEnabled(false);
    lockDown(profile->settings());
    // The handlers and the interceptor are parented to the profile, so they are deleted along with
    // it. The about and link schemes share one handler type.
    profile->installUrlSchemeHandler(WebSchemes::kAboutScheme,
                                     new AboutSchemeHandler(profile.get()));
    profile->installUrlSchemeHandler(WebSchemes::kLinkScheme,
                                     new AboutSchemeHandler(profile.get()));
    profile->installUrlSchemeHandler(WebSchemes::kPageScheme,
                                     new GeneratedPageHandler(profile.get()));
    profile->setUrlRequestInterceptor(new RequestInterceptor(profile.get()));

    // Injected at document creation, in the application world and into subframes. It runs before
    // the page's own scripts, in every frame, where page scripts cannot see or replace it.
    QWebEngineScript aboutLinks;
    aboutLinks.setName(QStringLiteral("kiosk-about-links"));
    aboutLinks.setSourceCode(WebSchemes::aboutLinkScript());
    aboutLinks.setInjectionPoint(QWebEngineScript::DocumentCreation);
    aboutLinks.setWorldId(QWebEngineScript::ApplicationWorld);
    aboutLinks.setRunsOnSubFrames(true);
    profile->scripts()->insert(aboutLinks);

    // The profile is the connection's context object, so the connection ends when the profile is
    // deleted.
    QObject::connect(profile.get(), &QWebEngineProfile::downloadRequested, profile.get(),
                     &handleDownload);
    return profile;
}

std::unique_ptr<Browser> WebBrowserFactory::createBrowser(BrowserRole role) {
    // The host may have been deleted, since QPointer then yields nullptr. In that case the view is
    // created without a parent.
    return std::make_unique<WebBrowser>(role, profile_, host_.data());
}

void WebBrowserFactory::startNewSession() {
    // Only drops the factory's reference. The old profile is deleted from the event loop once the
    // last browser sharing it releases its copy.
    profile_ = createProfile();
}

}  // namespace paloma
