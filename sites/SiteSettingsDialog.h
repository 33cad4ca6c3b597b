#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>
#include <array>

#include "platform/Result.h"
#include "search/SearchSettings.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// The search settings of one site of the site list: device, country, language and location. Each
// setting is checked as it is entered, when the focus leaves its box (or Enter is pressed in it),
// and all of them again at Ok, by the search engine's rules that the dialog is made with; a value
// they refuse gets their message under its box. Ok keeps the checked settings in the settings file
// (SetSiteSettings), Cancel keeps nothing. It is modal over the window that opens it (its parent).
class TSiteSettingsDialog : public QWidget {
  Q_OBJECT

 public:
  // SettingsRules are the search engine's (TSearchEngine::SettingsRules); they outlive the
  // dialog.
  explicit TSiteSettingsDialog(const TSearchSettingsRules& SettingsRules,
                               QWidget* Parent = nullptr);

  QLabel* DeviceLabel;
  QComboBox* DeviceBox;  // Desktop, Phone: in the order of TSearchSettings::TDevice
  QLabel* CountryLabel;
  QLineEdit* CountryBox;
  QLabel* CountryMessage;
  QLabel* LanguageLabel;
  QLineEdit* LanguageBox;
  QLabel* LanguageMessage;
  QLabel* LocationLabel;
  QLineEdit* LocationBox;
  QLabel* LocationMessage;
  QPushButton* OkButton;
  QPushButton* CancelButton;

  // Shows the settings kept for Site, whose entry the windows show as Shown, without a message,
  // and brings the dialog to the front, without waiting for it.
  void OpenOn(const QByteArray& Site, const QString& Shown);
  // The site whose settings the dialog shows.
  const QByteArray& Site() const { return ShownSite; }

  // Ok: checks every box; with a value refused, shows its message, puts the focus in the first
  // such box and keeps nothing. Otherwise keeps the settings for the site, says so (Kept) and
  // hides the dialog. A settings file that cannot be written goes to the central error report
  // and leaves the dialog open.
  void OkClick();
  // Cancel, and the close box: hides the dialog; nothing is kept.
  void CancelClick();

 signals:
  // Ok has kept new settings for Site.
  void Kept(const QByteArray& Site);

 protected:
  // Esc presses Cancel, whatever has the focus.
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  // A box of a typed setting, with its check and the place of the check's message.
  struct TCheckedBox {
    QLineEdit* Box;
    QLabel* Message;
    TResult<QString> (TSearchSettingsRules::*Check)(const QString& Typed) const;
  };

  QLineEdit* NewBox(QLabel*& Label, QLabel*& Message, const QString& Caption,
                    const QString& Example, int Top);
  std::array<TCheckedBox, 3> CheckedBoxes() const;
  // Checks the box's text: a taken value is shown in the form the settings keep it, a refused one
  // gets its message. Answers whether the value is taken.
  bool CheckBox(const TCheckedBox& Checked) const;

  const TSearchSettingsRules& Rules;
  QByteArray ShownSite;
};
