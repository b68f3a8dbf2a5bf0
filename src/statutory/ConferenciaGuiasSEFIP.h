#pragma once

#include "statutory/ListasSEFIP.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace zuzaz {

namespace db {
class Connection;
}

// The checks of a built SEFIP competence and its collection: the conference list
// (collected workers with a subtotal line per page of eight), the comparison of the
// system's totals with the SEFIP program's (SEFIP_CONF), the FGTS guides per tax
// allocation unit and category (SEFIP_GUIAS) and the payment of the month's
// collection guide (GUIASGPSFGTS), which releases the competence. Every query is of
// the company given.

// ---- Conference list ------------------------------------------------------------

// MATFUN of a subtotal line.
inline constexpr int SubtotalConferenciaSEFIP = 99999;
inline constexpr int LinhasPaginaConferenciaSEFIP = 8;

// A line of the conference list: a collected worker (MATFUN, NOME, BFGTS, INSS,
// DECIMO, INSSDEC) or a page's subtotal line (MATFUN 99999, " Pagina - 001", every
// amount; the only lines that carry BINSS and FGTS).
struct LinhaListaConferenciaSEFIP {
    int matfun = 0;
    QString nome;
    Currency bfgts, binss, fgts, inss, decimo, inssDec;
    bool subtotal() const { return matfun == SubtotalConferenciaSEFIP; }
};

// The list from the competence's rows: those collected (REC_FGTS "Sim") in order of
// movement code, then name; after every eighth line of a page and after the last
// one, the page's subtotal line.
std::vector<LinhaListaConferenciaSEFIP> MontaListaConferenciaSEFIP(std::vector<LinhaConferenciaSEFIP> linhas);

// "Calcular" of the conference: reads the company's competence and builds the list.
std::vector<LinhaListaConferenciaSEFIP> ListaConferenciaSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// "Filtro" = "Totais": only the subtotal lines.
std::vector<LinhaListaConferenciaSEFIP> SubtotaisConferenciaSEFIP(const std::vector<LinhaListaConferenciaSEFIP> &lista);

// "Gerar Excel": the headers and one row per line (subtotal lines included) written
// to the first sheet, then saved under caminho. False with *erro on failure; the
// file is written whole or not at all.
bool SalvaPlanilhaConferenciaSEFIP(const std::vector<LinhaListaConferenciaSEFIP> &lista, const QString &caminho,
                                   QString *erro = nullptr);

// The headers of the spreadsheet, in column order.
const QStringList &CabecalhosPlanilhaConferenciaSEFIP();

// ---- Comparison with the SEFIP program ------------------------------------------

// The seven quantities compared, in screen order.
enum class QuantidadeComparadaSEFIP { Base, Inss, InssPatronal, OutrasEntidades, Rat, RatNocivo, SalarioFamilia };
inline constexpr int QuantidadesComparadasSEFIP = 7;

// The columns of a quantity in SEFIP_CONF and its caption on the screen.
struct ColunasComparacaoSEFIP {
    const char *sistema;
    const char *sefip;
    const char *diferenca;
    const char *titulo;
};
const std::array<ColunasComparacaoSEFIP, QuantidadesComparadasSEFIP> &ColunasComparadasSEFIP();

struct ValorComparadoSEFIP {
    Currency sistema, sefip, diferenca;
    bool diverge() const { return !diferenca.isZero(); }
};

// The comparison row of a company's competence.
struct ComparacaoSEFIP {
    bool existe = false;
    std::array<ValorComparadoSEFIP, QuantidadesComparadasSEFIP> valores{};
    ValorComparadoSEFIP &operator[](QuantidadeComparadaSEFIP q) { return valores[std::size_t(q)]; }
    const ValorComparadoSEFIP &operator[](QuantidadeComparadaSEFIP q) const { return valores[std::size_t(q)]; }
    // True when a difference is not zero.
    bool diverge() const;
    // True when some SEFIP value was typed.
    bool informada() const;
};

ComparacaoSEFIP LeComparacaoSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// "Calcular": in one transaction, creates the competence's row when missing, sets the
// payroll's totals (contribution base of the employer, contribution withheld, family
// allowance: released payroll and, outside the 13th salary, the released
// terminations) and the four values worked out from them: employer contribution
// (EMPRESA.INCEMPRESA), other entities (TERCEIROS), RAT (ALQ_RATAJUST) and the RAT
// of the harmful agents (each exposure occurrence's FGTS payroll base at its rate).
// The SEFIP column is kept and the differences are brought up to the new values.
ComparacaoSEFIP CalculaComparacaoSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// "Salvar": the SEFIP program's values and, for each quantity, the difference system
// minus SEFIP, in one transaction (the row is created when missing).
ComparacaoSEFIP SalvaComparacaoSEFIP(db::Connection &con, int empresa, const QString &mesAno,
                                     const std::array<Currency, QuantidadesComparadasSEFIP> &sefip);

// ---- FGTS guides per tax allocation unit ------------------------------------------

// One group of the competence's payroll: the workers' tax allocation unit
// (FUNCIONARIOS.ES1200_47, nullopt when none) and category.
struct GrupoGuiaSEFIP {
    std::optional<int> lotacao;
    QString inscricao;  // TAB_LOTTRIB.ES1020_10 of the unit
    QString categoria;
    int trabalhadores = 0;
    Currency baseFgts, inss;
};

// A guide row as it is written to SEFIP_GUIAS.
struct GuiaSEFIP {
    std::optional<int> lotacao;
    QString inscricao;
    int trabalhadores = 0;
    Currency baseFgts8, fgts8, baseFgts2, fgts2, inssFuncionario;
};

// Category "07" fills the 2 % columns, every other category the 8 % columns.
GuiaSEFIP GuiaDoGrupoSEFIP(const GrupoGuiaSEFIP &grupo);

// The competence's payroll (FOLGERAL) grouped by unit and category, with each
// unit's inscription; ordered by unit, then category.
std::vector<GrupoGuiaSEFIP> GruposGuiaSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// "Gerar": adds one guide row per group in one transaction (earlier rows of the
// competence stay); returns the rows added.
std::vector<GuiaSEFIP> GeraGuiasSEFIP(db::Connection &con, int empresa, const QString &mesAno);

// ---- Payment of the month's collection guide ---------------------------------------

struct GuiaRecolhimentoSEFIP {
    int codigo = 0;
    QDate vencimento, recolhimento;
    Currency baseInssEmpresa, baseInssFuncionario, baseFgts8, baseFgts2, prolabore;
    Currency aliquotaEmpresa, aliquotaOutras, aliquotaFap, aliquotaRat;
    int trabalhadores = 0;
};

// The company's guide of the competence, when there is one.
std::optional<GuiaRecolhimentoSEFIP> LeGuiaRecolhimentoSEFIP(db::Connection &con, int empresa, const QString &mesAno);

enum class PagamentoGuiaSEFIP {
    Pago,        // payment date saved and the competence's rows released ("L")
    Desistiu,    // the clerk did not confirm
    SemData,     // no payment date: told "Informe a data de recolhimento"
    SemGuia,     // the company has no guide for the competence: told
};

// "Salvar" of the guide payment: the warning, the confirmation, the payment date's
// check, then the date on the guide and the release of the competence's SEFIP rows
// in one transaction (both or neither).
PagamentoGuiaSEFIP PagaGuiaSEFIP(db::Connection &con, int empresa, const QString &mesAno, const QDate &recolhimento);

// "MM/YYYY" of a competence "MMYYYY".
QString CompetenciaLegivelSEFIP(const QString &mesAno);

} // namespace zuzaz
