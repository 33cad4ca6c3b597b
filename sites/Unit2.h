#pragma once

#include <QByteArray>
#include <QWidget>

class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class SiteListBox;
class TSearchSettingsRules;
class TSiteList;
class TSiteSettingsDialog;

// The Site Manager: shows the site list, deletes its selected entry, opens the Add new site dialog
// and the selected site's search settings. Every change of the list is written to "sitelist.dat"
// at once, and a deleted site's search settings are removed from the settings file.
class TForm2 : public QWidget {
  Q_OBJECT

 public:
  // SettingsRules, the search engine's, check the sites' search settings (SettingsDialog).
  TForm2(TSiteList& SiteList, const TSearchSettingsRules& SettingsRules, QWidget* Parent = nullptr);

  QGroupBox* GroupBox1;
  QLabel* Label1;
  SiteListBox* ListBox1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* SettingsButton;
  // The search settings of the site selected when SettingsButton was pressed.
  TSiteSettingsDialog* SettingsDialog;

  // The creation: loads the site list from "sitelist.dat", if there is one. A file that cannot be
  // read goes to the central error report and leaves the list empty.
  void FormCreate();
  // Add: shows the Add new site dialog and brings it to the front, without waiting for it.
  void BitBtn1Click();
  // Delete: removes the selected entry and writes the file; with nothing selected it does nothing.
  // The entry's search settings go with it, unless the list holds the same entry once more. A
  // settings file that cannot be written goes to the central error report; the entry is removed
  // all the same.
  void BitBtn2Click();
  // Settings...: opens the selected site's search settings (SettingsDialog) and brings them to the
  // front, without waiting for them; with nothing selected it does nothing.
  void SettingsButtonClick();
  // Close, and the close box: hides the window; nothing is written.
  void BitBtn3Click();

 protected:
  // Enter presses Add (or the button that has the focus). Esc presses Close, whatever has the
  // focus: a key so often pressed to get out of a window only hides it, and never deletes a site.
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  // Whether the list holds Entry.
  bool IsListed(const QByteArray& Entry) const;
  // Removes Entry's search settings; a failure goes to the central error report.
  void ForgetSettings(const QByteArray& Entry);

  TSiteList& Sites;
};

extern TForm2* Form2;
