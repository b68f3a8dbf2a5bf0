#pragma once

#include "ArquivoEvento.h"
#include "EventoS1200.h"
#include "EventoS3000.h"
#include "data/DataModule.h"

namespace zuzaz {

class TDMDados;
class RecusaEvento;

namespace db {
class Connection;
}

// The eSocial data module: its tables, the send log and the event files' common header.
// Its datasets run on the main module's connection.
class TDM_ESocial : public DataModule {
    Q_OBJECT

public:
    explicit TDM_ESocial(TDMDados &dados, QObject *parent = nullptr);
    ~TDM_ESocial() override;

    // TB03_CDS: natures of the rubrics (TB03_NATRUB); TB19_CDS: termination reasons
    // (TB19_MOTDESL); Incid_CDS: the incidence codes of one kind (parameter wid matched
    // against INCID_SIGLA, by INCID_ID); ES1010_CDS: the rubrics of the government tables
    // (ES_1010).
    ClientDataSet *TB03_CDS, *TB19_CDS, *Incid_CDS, *ES1010_CDS;
    DataSource *TB03_DS, *TB19_DS, *Incid_DS, *ES1010_DS;

    // One dataset per eSocial code table, "select * from" the table (TB01_CDS over
    // TB01_CATEGORIA ... TB27_CDS over TB27_PROGDIAG; TB23GR_CDS over the risk-factor
    // groups TB23_GRUPO). The eSocial picker may replace a query by a search or a group
    // and leaves it so.
    ClientDataSet *TB01_CDS, *TB04_CDS, *TB06_CDS, *TB07_CDS, *TB08_CDS, *TB10_CDS, *TB11_CDS, *TB12_CDS,
        *TB13_CDS, *TB14_CDS, *TB15_CDS, *TB16_CDS, *TB17_CDS, *TB18_CDS, *TB20_CDS, *TB21_CDS, *TB22_CDS,
        *TB23_CDS, *TB23GR_CDS, *TB24_CDS, *TB25_CDS, *TB26_CDS, *TB27_CDS;
    DataSource *TB01_DS, *TB04_DS, *TB06_DS, *TB07_DS, *TB08_DS, *TB10_DS, *TB11_DS, *TB12_DS, *TB13_DS,
        *TB14_DS, *TB15_DS, *TB16_DS, *TB17_DS, *TB18_DS, *TB20_DS, *TB21_DS, *TB22_DS, *TB23_DS, *TB23GR_DS,
        *TB24_DS, *TB25_DS, *TB26_DS, *TB27_DS;
    // The rates of the current FPAS code (parameter wid = TB04_CDS's TB04_ID); the eSocial
    // tables in use (TABELAS, ativa 'S'); the company's S-1070 processes (TAB_ES1070).
    ClientDataSet *TB04_Alq_CDS, *Tabelas_CDS, *ES1070_CDS;
    DataSource *TB04_Alq_DS, *Tabelas_DS, *ES1070_DS;
    // The current company's tax allocation units (TAB_LOTTRIB, parameter wemp, by CODIGO).
    ClientDataSet *TabLotTrib_CDS;
    DataSource *TabLotTrib_DS;

    // Eventos_CDS: the event list (EVENTOS); TabRdeProc_CDS: the processes of one pay item
    // (TABREMDESC_PROC, parameter WCOD); Controle_CDS: the send log (ES_CONTROLE; the pages
    // replace its query); ControleRet_CDS: the return occurrences of one send (ES_CONTROLERET
    // with TAB_RETORNO, parameter wid); Retorno_CDS: the return codes (TAB_RETORNO);
    // CDS_Geral: scratch queries.
    ClientDataSet *Eventos_CDS, *TabRdeProc_CDS, *Controle_CDS, *ControleRet_CDS, *Retorno_CDS, *CDS_Geral;
    DataSource *Eventos_DS, *TabRdeProc_DS, *Controle_DS, *ControleRet_DS, *Retorno_DS, *DS_Geral;

    // Ambiente_CDS: the company's work environments (AMBIENTE, parameter wemp);
    // AmbFat_CDS: the risk factors of one environment (AMBIENTE_FATOR, parameter wfat).
    ClientDataSet *Ambiente_CDS, *AmbFat_CDS;
    DataSource *Ambiente_DS, *AmbFat_DS;

    // The event file every writer uses in turn (opened anew on its event file, written,
    // closed before the command is written).
    ArquivoEvento Arquivo;

    // Writes the common header into the open event file: the section, the mode and the
    // version chosen on the eSocial screen, and the current company's CNPJ as stored.
    void GravaCabecalho(const QString &secao);

    // The rubric event: the common header with "[evtTabRubrica]", then the current pay item
    // of `tabRde` among those pending a send (its filter is set to "SIT_ES = '0'" and stays
    // on; one rubric per event), the rubric code being the company's eSocial prefix
    // (EMPRESA.COD_ES) and the item's code. An item lacking a required field is refused,
    // naming it and the fields (false, nothing written); nothing pending, or the company's
    // inscription missing or wrong: a message, no file.
    bool GeraS1010(ClientDataSet &tabRde);
    // The current company's eSocial prefix (EMPRESA.COD_ES), trimmed.
    QString prefixoEmpresa();
    // The employer event (S-1000) of the current company row of TDMDados.CDS_Empresa, with
    // the action and version chosen on the screen; refused, with a message naming what is
    // missing, when the row lacks what the event cannot go without.
    bool GeraS1000();
    // The establishment event (S-1005): the common header with "[evtTabEstab]", then the
    // first row of `cadCei` pending a send (SIT_ES '0'): one establishment per event, the
    // others in the next sends; the filter is put back as it was. Refused whole, naming
    // each incomplete pending establishment, when one lacks a required field, or when the
    // company's inscription is missing or wrong. `enviados` receives the code written,
    // `restantes` how many pending establishments wait for the next sends.
    bool GeraS1005(ClientDataSet &cadCei, QList<qint64> *enviados = nullptr, int *restantes = nullptr);
    // The tax allocation unit event (S-1020) of the current row of TabLotTrib_CDS (or of
    // `lotacoes`), the unit code prefixed with the company's EMPRESA.COD_ES.
    bool GeraS1020(ClientDataSet &lotacoes);
    // The process event (S-1070) of the current row of `processos`.
    bool GeraS1070(ClientDataSet &processos);
    // The remuneration event of one employee and period into the open event file.
    bool GeraS1200(const EventoS1200 &evento);
    // The remuneration of a servant in a regime of his own (S-1202), the same inputs.
    bool GeraS1202(const EventoS1200 &evento);
    // The exclusion event (S-3000) into the open event file.
    bool GeraS3000(const EventoS3000 &evento);

    // Appends one send-log row (today, now, the answer memo's text, the logged user) and
    // applies it at once (inside the caller's transaction when one is open); the log ends
    // on its last row. Returns the new row's CODIGO.
    int GravaControle(const QString &mesAno, const QString &nomeXml, const QString &arquivo,
                       const QString &protocolo, const QString &evento, int matFun);
    // The same row written by one statement on `conn`, inside the caller's transaction: every
    // column as GravaControle stores it (the texts cut to their columns' widths, SIT_ES "0").
    // The log dataset is left as it is: for a sender whose screen reads the log again after
    // it, with no consult of the row just written.
    void GravaControleNaTransacao(db::Connection &conn, const QString &mesAno, const QString &nomeXml,
                                  const QString &arquivo, const QString &protocolo, const QString &evento,
                                  int matFun);

private:
    // The current company as the event header writes it: its CNPJ as stored and its name.
    struct Empregador {
        int codigo = 0;
        QString cnpj, nome;
    };
    Empregador empregadorAtual();
    // Adds to `recusa` the current company, by code and name, when its inscription is
    // missing or fails the check digits (confereInscricaoEmpregador).
    void confereEmpregador(RecusaEvento &recusa);
    void criaAmbientes(TDMDados &dados);
    TDMDados &m_dados;
};

extern TDM_ESocial *DM_ESocial;

} // namespace zuzaz
