/*
 * Runs the program's windows against one of two page sources: the fake search service started in
 * SetUp, or a scripted page source once UseScriptedPages is called before StartProgram. Serve,
 * AtRequest and SearchTargets each branch on that choice, so a test scripts and reads requests the
 * same way for both. The program is pointed at the service through SearchHost. The remaining
 * helpers read the result list and the main window's controls as a user would.
 */
#include "tests/support/WindowFixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <memory>
#include <utility>

#include "app/Forms.h"
#include "app/Unit1.h"
#include "google/SearchHost.h"

namespace {
// The address at which the program asks the service for the request target Target.
QString AddressOf(const QByteArray& Target) {
  // The address is built from SearchHost, which SetUp fills with the service's host and port, so
  // this is only meaningful after SetUp.
  return QStringLiteral("http://") + SearchHost + QString::fromLatin1(Target);
}
}  // namespace

void WindowFixture::SetUp() {
  DataFolderFixture::SetUp();
  ASSERT_TRUE(Service.Start());
  SearchHost = Service.HostAndPort();
}

void WindowFixture::TearDown() {
  // The windows go first, while the data folder they were started over still exists.
  DestroyForms();
  DataFolderFixture::TearDown();
}

void WindowFixture::UseScriptedPages() { ScriptedPages = true; }

void WindowFixture::StartProgram(const QByteArray& SiteList) {
  WriteData(QStringLiteral("sitelist.dat"), SiteList);
  // WriteData reports failure through gtest assertions; stopping here keeps the windows from
  // starting over an unwritten site list.
  if (HasFatalFailure()) return;
  // Passing nullptr leaves the forms on their own page source, the browser.
  CreateForms(ScriptedPages ? &Scripted : nullptr);
  Form1->show();
}

quint16 WindowFixture::ClosedPort() {
  QTcpServer Server;
  // Listening without a port takes a free one. The server closes when it leaves scope at the
  // return, so nothing listens there afterwards.
  Server.listen(QHostAddress::LocalHost);
  return Server.serverPort();
}

void WindowFixture::Serve(const QByteArray& EncodedKeyword, int PageIndex,
                          const QList<QByteArray>& Links) {
  FakeResponse Response;
  Response.Body = FakeSearchService::ResultPage(Links);
  Serve(EncodedKeyword, PageIndex, Response);
}

TScriptedAnswer WindowFixture::ScriptedAnswerOf(const FakeResponse& Response) {
  // A hanging response yields no answer at all; its status, body and delay are ignored.
  if (Response.Hang) return TScriptedAnswer::Of(TScriptedAnswer::NoAnswer);
  // Statuses of 400 and above become error answers carrying the body. For example, 404 gives
  // Status(404, body), while 200 or 302 gives a page.
  TScriptedAnswer Given = Response.Status >= 400
                              ? TScriptedAnswer::Status(Response.Status, Response.Body)
                              : TScriptedAnswer::Page(Response.Body);
  // A content type equal to DocumentWithoutBody's marks such a document, so the body is dropped.
  if (Response.ContentType == FakeSearchService::DocumentWithoutBody().ContentType)
    Given.Body.reset();
  Given.AfterMs = Response.DelayMs;
  return Given;
}

void WindowFixture::Serve(const QByteArray& EncodedKeyword, int PageIndex,
                          const FakeResponse& Response) {
  const QByteArray Asked = FakeSearchService::SearchTarget(EncodedKeyword, PageIndex);
  // The service keys responses by request target, while the scripted source keys them by the full
  // address the program asks for.
  if (!ScriptedPages) return Service.SetResponse(Asked, Response);
  Scripted.Answer(AddressOf(Asked), ScriptedAnswerOf(Response));
}

void WindowFixture::SearchTwoPages(const QString& Keyword) {
  Form1->Edit2->setText(Keyword);
  for (QLineEdit* Box : {Form1->Edit3, Form1->Edit4, Form1->Edit5}) Box->clear();
  Form1->RadioButton2->setChecked(true);
  Form1->Button1Click();
}

void WindowFixture::AtRequest(int Count, std::function<void()> Action) {
  if (ScriptedPages) return Scripted.AtRequest(Count, std::move(Action));
  // Requests for other targets (the page's icon) may follow while the count stays the same.
  auto Called = std::make_shared<bool>(false);
  QObject::connect(&Service, &FakeSearchService::RequestReceived, &Service,
                   [this, Count, Action, Called] {
                     // Counts only search targets, and Called keeps Action to a single run.
                     if (*Called || Service.SearchTargets().size() != Count) return;
                     *Called = true;
                     // Deferred to the event loop so Action runs after the service has finished
                     // handling the request.
                     QTimer::singleShot(0, Action);
                   });
}

void WindowFixture::AtFirstLoad(std::function<void()> Action) {
  // After the search run's own handler of the event, which connected first.
  auto Called = std::make_shared<bool>(false);
  // Form1 as context drops the connection when the form is destroyed.
  QObject::connect(&Form1->PageSource->Events(), &TPageSourceEvents::NavigationCompleted, Form1,
                   [Action, Called] {
                     // std::exchange returns the old flag, so only the first NavigationCompleted
                     // runs Action.
                     if (!std::exchange(*Called, true)) Action();
                   });
}

QList<QByteArray> WindowFixture::SearchTargets() const {
  if (!ScriptedPages) return Service.SearchTargets();
  QList<QByteArray> Targets;
  for (const QString& Address : Scripted.Requests())
    Targets << Address.mid(AddressOf({}).size()).toLatin1();
  return Targets;
}

namespace {
// The text that the result list shows in a cell.
QString Shown(int Row, int Column) {
  const QAbstractItemModel* Model = Form1->ListView1->model();
  return Model->index(Row, Column).data().toString();
}
}  // namespace

QList<QStringList> WindowFixture::Rows() {
  QList<QStringList> Texts;
  for (int Row = 0; Row < Form1->ListView1->model()->rowCount(); ++Row)
    Texts.append({Shown(Row, 0), Shown(Row, 1), Shown(Row, 2), Shown(Row, 3)});
  return Texts;
}

QStringList WindowFixture::Ranks() {
  QStringList Texts;
  for (int Row = 0; Row < Form1->ListView1->model()->rowCount(); ++Row) Texts << Shown(Row, 4);
  return Texts;
}

QRect WindowFixture::RowRect(int Row) {
  const QTreeView* List = Form1->ListView1;
  const QAbstractItemModel* Model = List->model();
  // Joining the first and last columns' rectangles spans the whole row, so its center lands inside
  // the row.
  return List->visualRect(Model->index(Row, 0))
      .united(List->visualRect(Model->index(Row, Model->columnCount() - 1)));
}

void WindowFixture::DoubleClick(int Row) {
  QTreeView* List = Form1->ListView1;
  const QPoint Spot = RowRect(Row).center();
  // The single click selects the row before the double click.
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, Spot);
  QTest::mouseDClick(List->viewport(), Qt::LeftButton, {}, Spot);
}

void WindowFixture::ExpectIdle() {
  EXPECT_TRUE(Form1->Button1->isEnabled());
  EXPECT_FALSE(Form1->Button3->isEnabled());
  EXPECT_TRUE(Form1->Image1->isHidden());
  EXPECT_FALSE(Form1->Image2->isHidden());
  EXPECT_EQ(Form1->Label3->text(), QStringLiteral("Not connected - not doing anything"));
  EXPECT_TRUE(Form1->Label4->isHidden());
}

void WindowFixture::ExpectBusy() {
  EXPECT_FALSE(Form1->Button1->isEnabled());
  EXPECT_TRUE(Form1->Button3->isEnabled());
  EXPECT_FALSE(Form1->Image1->isHidden());
  EXPECT_TRUE(Form1->Image2->isHidden());
  EXPECT_FALSE(Form1->Label4->isHidden());
}

QByteArray WindowFixture::DataFile(const char* Name) const {
  QFile File(DataPath(QString::fromLatin1(Name)));
  // A missing or unreadable file reads as empty, the same as an empty file.
  return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}
