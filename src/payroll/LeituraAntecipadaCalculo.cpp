#include "LeituraAntecipadaCalculo.h"

#include "data/Dados.h"
#include "data/DataModule.h"
#include "data/Sessao.h"
#include "payroll/CabecalhoUnico.h"
#include "payroll/SituacaoMes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/LeituraAntecipada.h"

#include <QDate>
#include <algorithm>

namespace zuzaz {

namespace {

QString texto(const char *sql)
{
    return db::parseNamedParameters(QString::fromLatin1(sql)).sql;
}

} // namespace

QString TextoRemoveCalculados()
{
    return QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND TIPO = 0 AND MESANO = ? AND EMPRESA = ?");
}

QString TextoContaCalculados()
{
    // (none is NULL, as the block's answer for an employee without a row)
    return QStringLiteral(
        "SELECT NULLIF(COUNT(*), 0) FROM RDEMES WHERE MATFUN = ? AND TIPO = 0 AND MESANO = ? AND EMPRESA = ?");
}

QString TextoFixosLancados()
{
    return QStringLiteral("select RDEFIXAS.*, iif(INCIDE = 'D', 1, 0) as FORMULA_FIXA from RDEFIXAS "
                          "where MATFUN = :wmat and EMPRESA = :wemp and NUMVEZ < OCORRE "
                          "plan (RDEFIXAS order IDX_RDEFIXAS_FUNC) order by CODRDE");
}

// The month's reads of one employee that depend on his own rows alone, as the calculation
// runs them, each with its block read. Left out: company tables and the other links' headers
// (not his rows). The block reads name their index and order by the employee's code as an
// expression ("+ 0"): ordered by a column that leads an index, Firebird walks that index in
// order through the whole table.

std::vector<db::FormaAntecipada> FormasDoCalculo(TDMDados &dados, const CabecalhoUnico &unico)
{
    const Sessao &s = sessao();
    const QVariant empresa = s.CodEmpresa;
    const QVariant mes = s.MesAno;
    std::vector<db::FormaAntecipada> f;

    f.push_back(unico.formaDoBloco());

    // his registry row (AbreFuncionario)
    f.push_back({texto("select * from funcionarios where codigo= :WCOD and emp= :WEMP"), 0, {empresa},
                 texto("select funcionarios.*, funcionarios.codigo as matfun_bloco from funcionarios "
                       "where codigo in {BLOCO} and emp= :WEMP "
                       "plan sort (funcionarios index (pk_funcionarios)) order by funcionarios.codigo + 0"),
                 {QStringLiteral("FUNCIONARIOS")}});

    // his vacation receipts touching the month (the receipt's totals come from its items)
    f.push_back({texto("SELECT * FROM RECFER WHERE MATFUN= :WMAT AND EMPRESA= :WEMPRESA "
                       "AND (MESPER1= :WMES OR MESPER2= :WMES) ORDER BY INIG01"),
                 0, {empresa, mes, mes},
                 texto("SELECT RECFER.*, RECFER.MATFUN AS MATFUN_BLOCO FROM RECFER WHERE RECFER.MATFUN IN {BLOCO} "
                       "AND EMPRESA= :WEMPRESA AND (MESPER1= :WMES OR MESPER2= :WMES) "
                       "ORDER BY RECFER.MATFUN, RECFER.INIG01"),
                 {QStringLiteral("RECFER"), QStringLiteral("RDEFER")}});

    // his open occurrences: no order of their own, so only an employee with one at most is
    // answered from memory
    {
        db::FormaAntecipada o{texto("SELECT * FROM OCORRENCIAS WHERE STATUS=0 AND CODIGO > 100 "
                                    "AND EMPRESA= :WEMP AND MATFUN= :WFUN"),
                              1,
                              {empresa},
                              texto("SELECT OCORRENCIAS.*, OCORRENCIAS.MATFUN AS MATFUN_BLOCO FROM OCORRENCIAS "
                                    "WHERE STATUS=0 AND CODIGO > 100 AND EMPRESA= :WEMP "
                                    "AND OCORRENCIAS.MATFUN IN {BLOCO} "
                                    "ORDER BY OCORRENCIAS.MATFUN, OCORRENCIAS.CODIGO, OCORRENCIAS.DATINI"),
                              {QStringLiteral("OCORRENCIAS")}};
        o.semOrdem = true;
        f.push_back(std::move(o));
    }

    // the sums of his other links (a link without company counts in every company); the
    // links are not his alone: any write to them drops every answer
    {
        const QString mesAno = s.MesAno;
        const QVariant primeiroDia = QDate(mesAno.mid(2, 4).toInt(), mesAno.left(2).toInt(), 1);
        db::FormaAntecipada v{
            db::parseNamedParameters(dados.DuploVinc_CDS->commandText()).sql,
            0,
            {empresa, primeiroDia, primeiroDia},
            texto("select sum(funcionarios_vinc.inssdesc) as inss_desc, "
                  "sum(funcionarios_vinc.es1200_24) as base_inss, funcionarios_vinc.matfun + 0 as matfun_bloco "
                  "from funcionarios_vinc "
                  "where funcionarios_vinc.matfun in {BLOCO} "
                  "and (funcionarios_vinc.empresa = :wemp or funcionarios_vinc.empresa is null) "
                  "and funcionarios_vinc.data_ini <= :wdata and funcionarios_vinc.data_fim >= :wdata "
                  "group by funcionarios_vinc.matfun + 0 "
                  "plan sort (funcionarios_vinc index (idx_funcionarios_vinc_matfun)) order by 3"),
            {},
            {QStringLiteral("FUNCIONARIOS_VINC")}};
        v.umaLinhaPorFuncionario = true;
        f.push_back(std::move(v));
    }

    // his overtime of the month (one row at most: the key)
    f.push_back({texto("select * from EXTMES where empresa= :wemp and mesano= :wmes "
                       "and matfun= :wmat and status = 9"),
                 2, {empresa, mes},
                 texto("select EXTMES.*, EXTMES.matfun as matfun_bloco from EXTMES where empresa= :wemp "
                       "and mesano= :wmes and EXTMES.matfun in {BLOCO} and status = 9 "
                       "plan sort (EXTMES index (PK_EXTMES)) order by EXTMES.matfun + 0"),
                 {QStringLiteral("EXTMES")}});

    // his loans still owed, less those skipped this month (the skips are keyed by loan: any
    // write to them drops every answer)
    f.push_back({texto("SELECT E.* FROM EMPRESTIMOS E WHERE E.MATFUN = :WMAT AND E.EMPRESA = :WEMP "
                       "AND E.TOTAL_APAG < E.TOTAL_PAR AND COALESCE(E.STATUS, '') <> 'Q' "
                       "AND NOT EXISTS (SELECT 1 FROM EMPRESTIMO_PULA P WHERE P.ID_EMPREST = E.CODIGO AND P.MESANO = :WMES) "
                       "PLAN SORT (E INDEX (IDX_EMPRESTIMOS_FUNC)) ORDER BY E.CODIGO"),
                 0, {empresa, mes},
                 texto("SELECT E.*, E.MATFUN AS MATFUN_BLOCO FROM EMPRESTIMOS E WHERE E.MATFUN IN {BLOCO} "
                       "AND E.EMPRESA = :WEMP "
                       "AND E.TOTAL_APAG < E.TOTAL_PAR AND COALESCE(E.STATUS, '') <> 'Q' "
                       "AND NOT EXISTS (SELECT 1 FROM EMPRESTIMO_PULA P WHERE P.ID_EMPREST = E.CODIGO AND P.MESANO = :WMES) "
                       "PLAN SORT (E INDEX (IDX_EMPRESTIMOS_FUNC)) ORDER BY E.MATFUN, E.CODIGO"),
                 {QStringLiteral("EMPRESTIMOS")},
                 {QStringLiteral("EMPRESTIMO_PULA")}});

    // his hand items (the key orders them whole); the removal of his calculated items
    // that starts his calculation touches other rows (TIPO = 0) and his header's totals
    {
        db::FormaAntecipada h{texto("SELECT CODRDE, TIPORDE, VALOR FROM RDEMES WHERE MATFUN = ? AND TIPO = 1 "
                                    "AND MESANO = ? AND EMPRESA = ? PLAN SORT (RDEMES INDEX (PK_RDEMES)) "
                                    "ORDER BY CODRDE, TIPORDE"),
                              0,
                              {mes, empresa},
                              texto("SELECT CODRDE, TIPORDE, VALOR, MATFUN AS MATFUN_BLOCO FROM RDEMES "
                                    "WHERE MATFUN IN {BLOCO} AND TIPO = 1 AND MESANO = ? AND EMPRESA = ? "
                                    "PLAN SORT (RDEMES INDEX (PK_RDEMES)) ORDER BY MATFUN, CODRDE, TIPORDE"),
                              {QStringLiteral("RDEMES")}};
        h.escritasSemEfeito = {TextoRemoveCalculados()};
        f.push_back(std::move(h));
    }

    // how many calculated items of the month he has, asked before they are removed (an
    // employee without any has no row in the block: the same NULL)
    {
        db::FormaAntecipada n{TextoContaCalculados(),
                              0,
                              {mes, empresa},
                              texto("SELECT NULLIF(COUNT(*), 0), RDEMES.MATFUN + 0 AS MATFUN_BLOCO FROM RDEMES "
                                    "WHERE RDEMES.MATFUN IN {BLOCO} AND TIPO = 0 AND MESANO = ? AND EMPRESA = ? "
                                    "GROUP BY RDEMES.MATFUN + 0 PLAN SORT (RDEMES INDEX (PK_RDEMES))"),
                              {QStringLiteral("RDEMES")}};
        n.umaLinhaPorFuncionario = true;
        f.push_back(std::move(n));
    }

    // the month's view of his items as it is read right after the removal of his calculated
    // items: what is left of them (TIPO is part of the key, never empty). Read before that
    // removal, it goes to the database. Two items on one code come in the database's own order:
    // his view then goes to the database too.
    {
        db::FormaAntecipada v{db::parseNamedParameters(TextoItensSituacao()).sql,
                              0,
                              {mes, empresa},
                              texto("SELECT RDEMES.*, RDEMES.MATFUN AS MATFUN_BLOCO FROM RDEMES "
                                    "WHERE TIPORDE <> 9 AND TIPO <> 0 AND RDEMES.MATFUN IN {BLOCO} "
                                    "AND MESANO= :WMES AND EMPRESA= :WEMP "
                                    "PLAN SORT (RDEMES INDEX (PK_RDEMES)) ORDER BY RDEMES.MATFUN, RDEMES.CODRDE"),
                              {QStringLiteral("RDEMES")}};
        v.ordemSemEmpate = {QStringLiteral("CODRDE")};
        v.depoisDe = db::EscritaDoFuncionario{TextoRemoveCalculados(), 0, {mes, empresa}};
        f.push_back(std::move(v));
    }

    // his transport vouchers of the month (no order of their own: only an employee with one
    // entry at most is answered from memory), by the index of the employee's entries
    {
        db::FormaAntecipada v{texto("SELECT REGISTRO, QUANT, QUANT2, CUSTO FROM VALETRANSP "
                                    "WHERE CODIGO = ? AND MESANO = ? AND EMPRESA = ?"),
                              0,
                              {mes, empresa},
                              texto("SELECT REGISTRO, QUANT, QUANT2, CUSTO, CODIGO AS MATFUN_BLOCO FROM VALETRANSP "
                                    "WHERE CODIGO IN {BLOCO} AND MESANO = ? AND EMPRESA = ? "
                                    "PLAN SORT (VALETRANSP INDEX (IDX_VALETRANSP_FUNC)) ORDER BY CODIGO + 0, REGISTRO"),
                              {QStringLiteral("VALETRANSP")}};
        v.semOrdem = true;
        f.push_back(std::move(v));
    }

    // his fixed items as their values of the month are worked out (before they are written)
    f.push_back({texto("SELECT CODIGO, CODRDE, TIPRDE, INCIDE, VALRDE, "
                       "CASE WHEN COALESCE(INCIDE, ' ') <> 'D' THEN 0 ELSE 1 END AS FORMULA FROM RDEFIXAS "
                       "WHERE MATFUN = ? AND NUMVEZ <= OCORRE AND EMPRESA = ? "
                       "AND (COALESCE(INCIDE, ' ') <> 'D' OR (CODRDE < '501' AND INCIDE = 'D')) "
                       "ORDER BY CODRDE, CODIGO"),
                 0, {empresa},
                 texto("SELECT CODIGO, CODRDE, TIPRDE, INCIDE, VALRDE, "
                       "CASE WHEN COALESCE(INCIDE, ' ') <> 'D' THEN 0 ELSE 1 END AS FORMULA, MATFUN AS MATFUN_BLOCO "
                       "FROM RDEFIXAS WHERE MATFUN IN {BLOCO} AND NUMVEZ <= OCORRE AND EMPRESA = ? "
                       "AND (COALESCE(INCIDE, ' ') <> 'D' OR (CODRDE < '501' AND INCIDE = 'D')) "
                       "ORDER BY MATFUN, CODRDE, CODIGO"),
                 {QStringLiteral("RDEFIXAS")}});

    // his fixed items as the month posts them, read after their values of the month are
    // written: an employee whose values were written (the write names his fixed items) goes
    // to the database; one with none has only the formula components' write behind him,
    // which leaves his rows as read. Two items of one code come in the index's order of
    // their rows: his then go to the database too.
    {
        db::FormaAntecipada l{db::parseNamedParameters(TextoFixosLancados()).sql,
                              0,
                              {empresa},
                              texto("select RDEFIXAS.*, iif(INCIDE = 'D', 1, 0) as FORMULA_FIXA, "
                                    "RDEFIXAS.MATFUN as MATFUN_BLOCO from RDEFIXAS "
                                    "where RDEFIXAS.MATFUN in {BLOCO} and EMPRESA = ? and NUMVEZ < OCORRE "
                                    "plan sort (RDEFIXAS index (IDX_RDEFIXAS_FUNC)) "
                                    "order by RDEFIXAS.MATFUN, RDEFIXAS.CODRDE"),
                              {QStringLiteral("RDEFIXAS")}};
        l.ordemSemEmpate = {QStringLiteral("CODRDE")};
        f.push_back(std::move(l));
    }
    return f;
}

LeituraAntecipadaCalculo::LeituraAntecipadaCalculo(TDMDados &dados, const CabecalhoUnico &unico,
                                                   std::vector<int> funcionarios)
    : LeituraAntecipadaCalculo(dados, FormasDoCalculo(dados, unico), std::move(funcionarios))
{
}

LeituraAntecipadaCalculo::LeituraAntecipadaCalculo(TDMDados &dados, std::vector<db::FormaAntecipada> formas,
                                                   std::vector<int> funcionarios)
    : m_leitura(db::leituraAntecipada(dados.TOLV.connection()))
    , m_funcionarios(std::move(funcionarios))
{
    m_leitura.limpa();
    try {
        for (db::FormaAntecipada &f : formas)
            m_leitura.registra(std::move(f));
    } catch (const db::DbError &) {
        // a read that cannot be read ahead goes to the database as ever
        m_leitura.limpa();
    }
}

LeituraAntecipadaCalculo::~LeituraAntecipadaCalculo()
{
    m_leitura.limpa();
}

bool LeituraAntecipadaCalculo::comeca(size_t posicao)
{
    const bool novoBloco = posicao >= m_fimDoBloco;
    if (novoBloco) {
        const size_t fim = std::min(m_funcionarios.size(), posicao + size_t(db::LeituraAntecipada::TamanhoBloco));
        if (m_leitura.ativa()) {
            try {
                m_leitura.antecipa({m_funcionarios.begin() + long(posicao), m_funcionarios.begin() + long(fim)});
            } catch (const db::DbError &) {
                // nothing held: the block's employees read at their turn, as ever
            }
        }
        m_fimDoBloco = fim;
    }
    if (m_leitura.ativa())
        m_leitura.calculando(m_funcionarios[posicao]);
    return novoBloco;
}

void LeituraAntecipadaCalculo::termina(size_t posicao)
{
    m_leitura.encerra(m_funcionarios[posicao]);
}

} // namespace zuzaz
