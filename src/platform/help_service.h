#pragma once

#include <QString>
#include <QUrl>

namespace tallyvane {

// The program's help file and the tutorial.
inline const QString ProgramHelpFile = QStringLiteral("tallyvane.hlp");
inline const QString TutorialHelpFile = QStringLiteral("tutorial.hlp");

// Numbered help topics and the contents of a help file, and the player's web
// browser for the maker's pages.
class HelpService {
public:
    virtual ~HelpService() = default;
    virtual void showTopic(const QString &helpFile, int topic) = 0;
    virtual void showContents(const QString &helpFile) = 0;
    // False when no browser could be started.
    virtual bool openWebPage(const QUrl &url) = 0;
};

} // namespace tallyvane
