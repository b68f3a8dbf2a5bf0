#pragma once

#include "ArquivoSEFIP.h"

#include <QDate>
#include <QString>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The SEFIP rows of a company and competence (table SEFIP), one per worker: built
// from the released payroll (FOLGERAL, RDEGERAL), the month's terminations
// (RESCISOES) and the receipts of self-employed providers (TERCEIROS_FIN), with the
// checks that go before the build. Every query is of the company given.

struct ParametrosSEFIP {
    int empresa = 0;
    int mes = 0;  // 1 to 12, 13 for the 13th salary
    int ano = 0;
    int tabelaSalarios = 0;
    bool zerar = false;     // "Zerar" = "Sim"
    bool atualizar = true;  // "Atualizar" = "Sim"
};

struct RescisaoAbertaSEFIP {
    int codigo = 0;
    QString nome;
    QDate saida;
    int codaft = 0;
};

struct DocumentoFaltandoSEFIP {
    int codigo = 0;
    QString nome;
    QDate nascimento;
    QString pis, ctps, serie;
    QString local;  // the secretariat's name
};

struct ConstrucaoSEFIP {
    enum class Resultado {
        Construida,       // the rows were rebuilt
        Mostrada,         // "Atualizar" = "Não": the stored rows are shown as they are
        Desistiu,         // the user declined "Deseja zerar os arquivos"
        MesPendente,      // another competence of the company is pending
        RescisoesAbertas, // terminations of the competence are still open (listed)
        SemFolha,         // no released payroll for the competence
    };
    Resultado resultado = Resultado::Construida;
    std::vector<RescisaoAbertaSEFIP> rescisoesAbertas;
    // The workers with missing documents, kept when the user asked to see them: the build
    // goes on all the same, and the screen shows them beside the rows built.
    std::vector<DocumentoFaltandoSEFIP> faltaDocumentos;
    int folhas = 0;  // released payroll rows of the competence
    int linhas = 0;  // SEFIP rows written by the build
};

// The competence as the SEFIP rows key it: "MMYYYY" ("13" + year for the 13th salary).
QString MesAnoSEFIP(int mes, int ano);

// "Executar": the pending-competence lock (a message naming the pending competence),
// the "Zerar" question, the open terminations, the workers with missing documents,
// the released payroll; then the delete and the three passes (payroll, terminations
// outside the 13th salary, self-employed receipts) in one transaction: a failure
// leaves the rows as they were and is thrown to the caller.
ConstrucaoSEFIP ConstroiSEFIP(db::Connection &con, const ParametrosSEFIP &p);

// The payroll workers of the competence who collect FGTS and lack a PIS, a work card
// or a birth date, with the name of their sector's secretariat; ordered by name.
std::vector<DocumentoFaltandoSEFIP> FaltaDocumentosSEFIP(db::Connection &con, int empresa, const QString &mesAno);
// The question before the list: how many workers lack documents and what the build does
// with them (their rows go with the fields blank; without PIS no FGTS is collected).
QString TextoFaltaDocumentosSEFIP(const std::vector<DocumentoFaltandoSEFIP> &lista);

// The competence of the company that is pending ("P") other than mesAno, or "".
QString MesPendenteSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// The summary line: "Total de Funcionários..: " + Z(5) folhas + " Na Zuzaz " +
// Z(5) of the competence's rows with REC_FGTS "Sim" + " No SEFIP".
QString ResumoSEFIP(db::Connection &con, int empresa, const QString &mesAno, int folhas);

// A row's collection flag after a double click: "Sim" becomes "Não", anything else "Sim".
QString AlternaRecolhimentoSEFIP(const QString &atual);

// Payroll workers the file leaves out: no row with the worker's PIS, or the row
// found has REC_FGTS "Não"; ordered by name.
struct NaoRecolhidoSEFIP {
    int codigo = 0;
    QString nome, pis;
    QDate admissao;
    Currency base, inss;
};
std::vector<NaoRecolhidoSEFIP> NaoRecolhidosSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// What "Gerar" writes: the competence's rows of the sectors the user selected
// (SETUSU.IMPRIM = 0; a provider's row, which has no sector, always), the company,
// the responsible party, the company's establishments and each worker's
// termination. The indicators are left for the caller to set.
DadosSEFIP CarregaDadosSEFIP(db::Connection &con, int empresa, int usuario, int mes, int ano);

// "Salvar Arq" on the file "Gerar" wrote in the folder: checks the file's
// competence, asks, renames it to "SEFIP_" + MMYYYY + ".RE" and only then releases
// the company's rows of the competence (STATUS "L"). Every stop and failure is
// told; "Arquivo salvo com sucesso" only after both succeeded.
bool SalvaArquivoSEFIP(db::Connection &con, int empresa, int mes, int ano, const QString &pasta,
                       const QString &pastaDigitada);

// Assigns the company's establishments by sector: each establishment's sector's
// payroll rows of the competence and registry rows get its code.
void AtribuiEstabelecimentosSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// Sets the CBO of a job of the company's salary table.
void CorrigeCBOSEFIP(db::Connection &con, int empresa, int tabela, const QString &funcao, const QString &codCbo,
                     const QString &cboSefip);

} // namespace zuzaz
