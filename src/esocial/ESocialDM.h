#pragma once

#include "ArquivoEvento.h"
#include "data/DataModule.h"

namespace zuzaz {

class TDMDados;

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

    // Eventos_CDS: the event list (EVENTOS); TabRdeProc_CDS: the processes of one pay item
    // (TABREMDESC_PROC, parameter WCOD); Controle_CDS: the send log (ES_CONTROLE; the pages
    // replace its query); ControleRet_CDS: the return occurrences of one send (ES_CONTROLERET
    // with TAB_RETORNO, parameter wid); Retorno_CDS: the return codes (TAB_RETORNO);
    // CDS_Geral: scratch queries.
    ClientDataSet *Eventos_CDS, *TabRdeProc_CDS, *Controle_CDS, *ControleRet_CDS, *Retorno_CDS, *CDS_Geral;
    DataSource *Eventos_DS, *TabRdeProc_DS, *Controle_DS, *ControleRet_DS, *Retorno_DS, *DS_Geral;

    // The event file every writer uses in turn (opened anew on its event file, written,
    // closed before the command is written).
    ArquivoEvento Arquivo;

    // Writes the common header into the open event file: the section, the mode and the
    // version chosen on the eSocial screen, and the current company's CNPJ as stored.
    void GravaCabecalho(const QString &secao);

    // Appends one send-log row (today, now, the answer memo's text, the logged user) and
    // applies it at once; the log ends on its last row.
    void GravaControle(const QString &mesAno, const QString &nomeXml, const QString &arquivo,
                       const QString &protocolo, const QString &evento, int matFun);

private:
    TDMDados &m_dados;
};

extern TDM_ESocial *DM_ESocial;

} // namespace zuzaz
