#pragma once

#include <QObject>
#include <QString>

namespace zuzaz {

class ClientDataSet;

namespace report {
class Band;
class Group;
class Picture;
class Report;
} // namespace report

// The page title of both birthday lists: "ANIVERSARIANTES DO MÊS: " + the month's name.
QString TituloAniversariantes(const QString &nomeMes);

// The birthday list with photo: the month's employees (the birthday list of the
// reports module, in day order) grouped by day ("Aniversariantes Do Dia:"), each
// with "Nome:", "Setor:" and the employee's own picture (LOCAL_FOTO).
class TFR_PrintAniversariantes : public QObject {
public:
    // aniversario: the open birthday list; empresa: the current company (logo, name).
    TFR_PrintAniversariantes(ClientDataSet *aniversario, ClientDataSet *empresa, const QString &nomeMes,
                             QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Group *RLGroup1;     // DIA
    report::Band *RLBand2;       // the day
    report::Band *RLBand3;       // one employee
    report::Picture *RLImage1;   // the employee's picture
};

// The birthday list without photo: one line per employee under "Dia", "Nome", "Setor".
class TFR_PrintAniversariantes2 : public QObject {
public:
    TFR_PrintAniversariantes2(ClientDataSet *aniversario, ClientDataSet *empresa, const QString &nomeMes,
                              QObject *owner = nullptr);

    report::Report *RLReport1;
    report::Band *RLBand2;  // one employee
};

} // namespace zuzaz
