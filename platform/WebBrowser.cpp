#include "platform/WebBrowser.h"

#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>

namespace {
const QString BodyOuterHtmlScript =
    QStringLiteral("document.body ? document.body.outerHTML : null");

TNavigationResult NavigationResult(const QWebEngineLoadingInfo& Info) {
  if (Info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !Info.isErrorPage()) {
    return {TNavigationResult::Loaded, 0};
  }
  if (Info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain && !Info.isErrorPage()) {
    return {TNavigationResult::HttpError, Info.errorCode()};
  }
  return {TNavigationResult::LoadFailed, 0};
}
}  // namespace

TWebBrowser::TWebBrowser(QWidget* Parent)
    : QWebEngineView(Parent),
      // A profile without a storage name keeps its cache, cookies and history in memory only.
      Profile(std::make_unique<QWebEngineProfile>()),
      Page(std::make_unique<QWebEnginePage>(Profile.get())) {
  setPage(Page.get());
  // Nobody sees the control or types into it: it takes neither the focus nor input.
  setEnabled(false);
  connect(Page.get(), &QWebEnginePage::loadingChanged, this, &TWebBrowser::LoadingChanged);
}

TWebBrowser::~TWebBrowser() = default;

bool TWebBrowser::Navigate(const QString& Address) {
  const QUrl Url(Address);
  if (!Url.isValid()) return false;
  Page->load(Url);
  return true;
}

void TWebBrowser::ReadBodyOuterHtml(std::function<void(std::optional<QString> Html)> Done) {
  Page->runJavaScript(BodyOuterHtmlScript, QWebEngineScript::ApplicationWorld,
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
