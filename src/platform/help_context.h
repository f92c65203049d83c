#pragma once

#include "platform/help_service.h"

class QWidget;

namespace tallyvane {

// The help topic of a control (0 = none). F1 opens the topic of the control
// that has the focus, or of the nearest parent that has one.
void setHelpTopic(QWidget *widget, int topic);
int helpTopic(const QWidget *widget);
// The topic F1 opens for `widget`: its own or its nearest parent's.
int helpTopicFor(const QWidget *widget);

// Makes F1 inside `window` open the topic of the focused control in `helpFile`.
void installHelpKey(QWidget *window, HelpService *help, const QString &helpFile = ProgramHelpFile);

} // namespace tallyvane
