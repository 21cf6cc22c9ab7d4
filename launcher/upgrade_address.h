#pragma once
#include <QString>

// The address of the suite maker's upgrade page: the setting "upgrade" (QUILLET_UPGRADE or the
// machine's settings.ini). Only a web address (http or https, with a host) is handed to the
// desktop, so a setting cannot make the launcher open a local file or program; anything else
// gives the empty text, as no setting does.
QString UpgradeAddress();
