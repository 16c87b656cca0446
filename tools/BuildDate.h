#pragma once
// The UTC day this launcher was built (from the build's source date): no
// receiver that talks to it can truly be in an earlier day.

#include <QDate>

QDate BuildDate();
