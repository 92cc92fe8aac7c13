#pragma once
// The spiral calculator ("Espirales"), opened from the bar list editor: the
// pile's spiral diameter, up to three sections (pitch and length), the lap
// and the number of piles in; the developed length, laps and spiral bars out,
// recomputed on every change. "&Enviar" writes the order into the editor's
// bar grid as whole bars of 1199 cm and one remainder bar, both filled from
// their marks ("<bar>1199ES") as the editor fills a typed mark.
//
// Controls: Combo1 (bar size), Text1 (diameter), Text2..Text4 (pitches),
// Text5..Text7 (section lengths), Text8 (lap), Text9 (piles); result labels
// Uno .. Nueve, Label2 (whole bars) and Label3 (remainder, metres); the
// buttons Enviar, Limpiar and Cerrar; the captions as labels.
#include "aids/AidGeometry.h"
#include "aids/SpiralCalculator.h"
#include "forms/FormModel.h"

namespace cv {

class BarListSession;

class Espirales : public FormModel {
    Q_OBJECT
public:
    static constexpr AidGeometry Geometry{7485, 6750, 0};
    static const QStringList& inputs();
    static const QStringList& outputs();

    explicit Espirales(AppContext& context);
    void load() override;

    // The inputs as they read now (an empty input counts as 1).
    SpiralInput input() const;
    const SpiralResult& result() const { return m_result; }

protected:
    void onChange(const QString& name) override;
    void onPick(const QString& name) override;
    void onClick(const QString& name) override;

private:
    void recompute();
    void send();
    // Inserts a row at `row` and fills it as a spiral bar; false when the
    // editor refused the mark (its own messages said why).
    bool writeBar(BarListSession& editor, int row, double lengthCm, const QString& pieces);

    SpiralResult m_result;
};

// Makes the window known to the form registry (it needs the bar list editor,
// so it is registered beside it rather than with the other aids).
void registerSpiralForm();

} // namespace cv
