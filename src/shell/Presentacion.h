#pragma once
// The entry window ("Entrada"): a picture show over the files of the
// "Imagenes" folder, the version and the two ways in.
#include "forms/FormModel.h"

#include <QDateTime>

namespace cv {

class Presentacion : public FormModel {
    Q_OBJECT
public:
    static constexpr const char* Version = "Versión 2022.1";
    explicit Presentacion(AppContext& context);
    void load() override;

protected:
    void onClick(const QString& name) override;
    void onKey(const QString& name, const QString& key) override;
    void onTimer(const QString& name) override;

private:
    int m_position = 0;
    QDateTime m_lastChange;
};

// The splash window's readiness: ready once more than one whole second has
// passed since it appeared (its timer asks every second).
class SplashTimer {
public:
    explicit SplashTimer(QDateTime start) : m_start(std::move(start)) {}
    bool tick(const QDateTime& now)
    {
        if (m_start.secsTo(now) > 1)
            m_ready = true;
        return m_ready;
    }
    bool ready() const { return m_ready; }

private:
    QDateTime m_start;
    bool m_ready = false;
};

} // namespace cv
