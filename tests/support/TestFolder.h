#pragma once
// A fresh application folder in a temporary directory, with a ready main
// database (schema and catalogue) copied from one made once per test run.
#include "forms/AppContext.h"
#include "forms/ScriptHost.h"
#include "forms/ScriptedDialogs.h"

#include <QTemporaryDir>
#include <memory>

namespace cv::test {

class TestFolder {
public:
    // `withDatabase` false leaves the folder empty.
    explicit TestFolder(bool withDatabase = true);
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.path() + name; }
    void write(const QString& name, const QByteArray& content) const;

private:
    QTemporaryDir m_dir;
};

// A program context on a test folder, talking through ScriptedDialogs and
// hosting windows as models; the main database is opened when present.
struct TestSession {
    explicit TestSession(const TestFolder& folder, bool openDatabase = true);
    ScriptedDialogs dialogs;
    AppContext context;
    std::unique_ptr<ScriptHost> host;
};

// Runs a script through the run-script machinery and returns its transcript.
struct ScriptOutcome {
    int result;
    QStringList transcript;
    QStringList errors;
};
ScriptOutcome runScript(const TestFolder& folder, const QString& script);

} // namespace cv::test
