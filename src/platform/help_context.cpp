#include "platform/help_context.h"

#include <QApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace tallyvane {

namespace {
const char *const TopicProperty = "helpTopic";
}

void setHelpTopic(QWidget *widget, int topic)
{
    widget->setProperty(TopicProperty, topic);
}

int helpTopic(const QWidget *widget)
{
    return widget->property(TopicProperty).toInt();
}

int helpTopicFor(const QWidget *widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (const int topic = helpTopic(widget))
            return topic;
        if (widget->isWindow())
            break;
    }
    return 0;
}

void installHelpKey(QWidget *window, HelpService *help, const QString &helpFile)
{
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, [window, help, helpFile] {
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = window;
        if (const int topic = helpTopicFor(focus))
            help->showTopic(helpFile, topic);
        else
            help->showContents(helpFile);
    });
}

} // namespace tallyvane
