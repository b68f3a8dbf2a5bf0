#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

namespace zuzaz {

namespace db {
class Connection;
}
class ClientDataSet;
struct ResumoFeriasOutroSistema;

// The lists of the import from another payroll system, side by side: what the other
// system calculated (read from its own database, opened read-only by
// AbreBancoOutroSistema) beside what this system holds for the same month, always of one
// company. Each item list follows the current row of the list it belongs to.
//
// "Zuzaz Pagto": the other system's payroll records of the month's first batch (Zuzaz_CDS)
// with the items (RemDesc), vacations (Ferias) and termination (Rescis) of the current
// record; this system's payroll history of the month (Folha_CDS) with the items of the
// current employee (RdeGeral_CDS). Moving in this system's list puts the other list on the
// record of the same CPF (localizaCpf).
// "Rescisões": the other system's terminations of a period (Rescisao) with the items of the
// current one (RemDescRes); this system's terminations of the same dismissal period
// (Rescisoes_CDS) with the items of the current one (RdeRes_CDS).
// "Férias": the other system's vacations starting in the month (FeriasPer_CDS) with the
// items of the current one (RemDescFer); the summary of the vacations just imported
// (ZuzazFer_CDS, in memory) with the history items of the month of its current employee
// (RdeGeralFer_CDS).
// "Tabela RDE": the other system's event list kept for the company (CDS_RdeTerc).
//
// Nothing here writes: the lists only read.
class ListasOutroSistema : public QObject {
    Q_OBJECT

public:
    explicit ListasOutroSistema(db::Connection *nosso, QObject *parent = nullptr);
    ~ListasOutroSistema() override;

    // The other system's database (not owned); null closes its lists.
    void setBancoOutro(db::Connection *outro);
    db::Connection *bancoOutro() const { return m_outro; }

    // The month's lists of "Zuzaz Pagto" for the company: the other system's first batch
    // of the month (when its database is set) and this system's history of the month.
    // Answers the batch's ID_REMESSA, 0 when the other system has no batch that month.
    int abreMes(int empresa, int mes, int ano);
    // "Rescisões": dismissals from `de` to `ate`, both days included, on both sides.
    void abreRescisoes(int empresa, const QDate &de, const QDate &ate);
    // "Férias": the other system's vacations starting in the month.
    void abreFerias(int empresa, int mes, int ano);
    // The summary of the vacations an import brought; its current employee's history
    // items of the month follow it.
    void mostraResumoFerias(int empresa, int mes, int ano, const QList<ResumoFeriasOutroSistema> &resumo);
    // The company's event list of the other system.
    void abreEventos(int empresa);
    // Puts the other system's list on the record whose CPF is the current one of this
    // system's list; false (and the other list where it was) when there is none.
    bool localizaCpf();
    // Closes every list.
    void fecha();

    // "Zuzaz Pagto"
    ClientDataSet *Remessa;
    ClientDataSet *Zuzaz_CDS;
    ClientDataSet *RemDesc;
    ClientDataSet *Ferias;
    ClientDataSet *Rescis;
    ClientDataSet *Folha_CDS;
    ClientDataSet *RdeGeral_CDS;
    // "Rescisões"
    ClientDataSet *Rescisao;
    ClientDataSet *RemDescRes;
    ClientDataSet *Rescisoes_CDS;
    ClientDataSet *RdeRes_CDS;
    // "Férias"
    ClientDataSet *FeriasPer_CDS;
    ClientDataSet *RemDescFer;
    ClientDataSet *ZuzazFer_CDS;
    ClientDataSet *RdeGeralFer_CDS;
    // "Tabela RDE"
    ClientDataSet *CDS_RdeTerc;

private:
    db::Connection *m_nosso;
    db::Connection *m_outro = nullptr;
};

} // namespace zuzaz
