#include "platform/WebBrowser.h"

#include <QDir>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineSettings>

#include "platform/DataPaths.h"

namespace {
const QString BodyOuterHtmlScript =
    QStringLiteral("document.body ? document.body.outerHTML : null");

TNavigationResult NavigationResult(const QWebEngineLoadingInfo& Info) {
  if (Info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !Info.isErrorPage()) {
    return {TNavigationResult::Loaded, 0, Info.url()};
  }
  if (Info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && !Info.isErrorPage()) {
    return {TNavigationResult::HttpError, Info.errorCode(), Info.url()};
  }
  return {TNavigationResult::LoadFailed, 0, Info.url()};
}
}  // namespace

namespace {
// The browser's own profile: cookies and site data in the folder "browser" beside the data files,
// so that an answer given to the search service (its consent page, its traffic check) lasts for
// later runs and starts; the page cache stays in memory.
std::unique_ptr<QWebEngineProfile> MakeProfile() {
  auto Profile = std::make_unique<QWebEngineProfile>(QStringLiteral("Quillon"));
  const QString Folder = QDir(DataDirectory()).filePath(QStringLiteral("browser"));
  Profile->setPersistentStoragePath(Folder);
  Profile->setCachePath(Folder);
  Profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  Profile->setPersistentCookiesPolicy(QWebEngineProfile::AllowPersistentCookies);
  return Profile;
}
}  // namespace

TWebBrowser::TWebBrowser(QWidget* Parent) : QWebEngineView(Parent) {
  // Nobody sees the control or types into it: it takes neither the focus nor input, and it is
  // hidden, so that showing the window neither starts the engine nor draws a page.
  setEnabled(false);
  hide();
}

TWebBrowser::~TWebBrowser() = default;

QWebEnginePage* TWebBrowser::BrowserPage() {
  if (!Page) {
    Profile = MakeProfile();
    // The page is not set on the control: it works without being shown.
    Page = std::make_unique<QWebEnginePage>(Profile.get());
    QWebEngineSettings* Settings = Page->settings();
    Settings->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    Settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    connect(Page.get(), &QWebEnginePage::loadingChanged, this, &TWebBrowser::LoadingChanged);
  }
  return Page.get();
}

bool TWebBrowser::Navigate(const QString& Address) {
  const QUrl Url(Address);
  if (!Url.isValid()) return false;
  BrowserPage()->load(Url);
  return true;
}

void TWebBrowser::StopLoading() {
  // The page itself: the view's own stop() would make the view a page of its own to stop.
  if (Page) Page->triggerAction(QWebEnginePage::Stop);
}

void TWebBrowser::LendPage(QWebEngineView& View) {
  // The user sees the page as it is, pictures included.
  BrowserPage()->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, true);
  View.setPage(BrowserPage());
}

void TWebBrowser::TakePageBack() {
  // The page stays on the view, whose window is hidden now, and is drawn no more.
  BrowserPage()->settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
}

void TWebBrowser::ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done) {
  BrowserPage()->runJavaScript(BodyOuterHtmlScript, QWebEngineScript::ApplicationWorld,
                               [Done = std::move(Done)](const QVariant& Result) {
                                 if (Result.typeId() == QMetaType::QString) {
                                   Done(Result.toString());
                                 } else {
                                   Done(std::nullopt);
                                 }
                               });
}

void TWebBrowser::LoadingChanged(const QWebEngineLoadingInfo& Info) {
  // A load that was stopped, by stop() or by a newer navigation, has no outcome: its late report
  // must not end the wait for the navigation that followed it.
  const bool Finished = Info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
                        Info.status() == QWebEngineLoadingInfo::LoadFailedStatus;
  if (Finished && OnNavigateComplete2) OnNavigateComplete2(this, NavigationResult(Info));
}
