/*
 * Lays out a name and a gauge for each nutrient line, with headings between the groups. ShowLines
 * builds all rows anew on every call, so pointers to its labels and gauges do not outlast the next
 * one.
 */
#include "TNutrientBars.h"

#include "NutrientBarFigures.h"
#include "ui/common/TTargetGauge.h"

#include <QGridLayout>
#include <QLabel>

TNutrientBars::TNutrientBars(const QString& prefix, QWidget* parent)
    : QWidget(parent), m_prefix(prefix), m_rows(new QGridLayout(this)) {
    setObjectName(QStringLiteral("pan") + prefix);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setColumnStretch(1, 1);
}

void TNutrientBars::ShowLines(const QList<TNutrientLine>& lines) {
    // Deleting a layout item does not delete its widget, so both are deleted.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int row = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TNutrientLine& line = lines.at(i);
        // Only neighbours are compared: lines of one group must come together, or its heading
        // shows again.
        if (i == 0 || line.Group != lines.at(i - 1).Group) {
            auto* heading = new QLabel(NutrientGroupName(line.Group), this);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            m_rows->addWidget(heading, row++, 0, 1, 2);
        }
        auto* name = new QLabel(line.Name, this);
        name->setObjectName(QStringLiteral("lbl%1_%2").arg(m_prefix, line.Code));
        auto* gauge = new TTargetGauge(this);
        gauge->setObjectName(QStringLiteral("gau%1_%2").arg(m_prefix, line.Code));
        const TNutrientBarFigures figures = NutrientBarFiguresOf(line);
        gauge->SetAmount(figures.Check, figures.Text, figures.ToolTip, figures.Unknown);
        name->setToolTip(figures.ToolTip);
        m_rows->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignBottom);
        // The row moves on only here, after the name has taken the same one.
        m_rows->addWidget(gauge, row++, 1);
    }
}
