#pragma once

#include <QJsonObject>
#include <QString>

#include "platform/BrowserProgram.h"
#include "platform/Result.h"

// What the pages and workers of the browser control are told the browser is: the parameters of
// the DevTools method Network.setUserAgentOverride, from what the browser says of itself (its user
// agent BrowserAgent, and ClientHints, the values of navigator.userAgentData with the high-entropy
// ones) at Version, as the program tells it.
//
// The user agent and client hints are the browser's own, named as with a window ("Chrome", not
// "HeadlessChrome"); the high-entropy hints that a browser given its user agent on its command
// line leaves empty are given as the same browser tells them with its own (each brand's full
// version, the browser's own for the brands at its major version; the machine's architecture and
// bitness; the desktop's form factor). As a Phone, they are those of the same browser on the
// phone of PhoneDevice.h, with its navigator.platform. With a Language ("pt-BR"), the pages are
// asked in it, then in the language without its region ("pt-BR,pt"). Fails, saying why, for a
// phone when the user agent names no Chrome version.
TResult<QJsonObject> PageIdentity(const QString& BrowserAgent, const QJsonObject& ClientHints,
                                  const TBrowserVersion& Version, bool Phone,
                                  const QString& Language);
