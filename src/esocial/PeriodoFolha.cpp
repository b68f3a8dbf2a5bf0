#include "PeriodoFolha.h"

#include "payroll/Vinculos.h"

#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/db/FbConnection.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/ui/Prompter.h"

#include <algorithm>

namespace zuzaz {

namespace {

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

// Description and rubric columns of one pay item of the company.
ItemRemuneracao itemDoCatalogo(db::Connection &conn, int empresa, const QString &codigo)
{
    ItemRemuneracao i;
    i.codRde = codigo;
    const auto r = conn.execute(QStringLiteral("select DESCRICAO, ES1010_14, ES1010_15 from TABREMDESC "
                                               "where CODIGO = ? and EMPRESA = ?"),
                                {codigo, empresa});
    if (!r.rows.empty()) {
        i.descRde = texto(r.rows[0][0]);
        i.codRubr = texto(r.rows[0][1]);
        i.ideTabRubr = texto(r.rows[0][2]);
    }
    return i;
}

// The reads of one employee's event, each beside its read for a block of employees (the
// same columns and the employee's code after them, ordered by him first: "+ 0" makes
// Firebird sort the block's rows instead of walking the index in order). A block reads its
// employees through their key: left to itself the optimizer may take the month's or the
// company's index and walk every employee's rows for each block, a batch's cost growing
// with the square of the company.
const QString ItensDoPeriodo = QStringLiteral(
    "select r.CODRDE, r.QUANT, r.VALOR, t.DESCRICAO, l.DESCRICAO, t.ES1010_14, t.ES1010_15 "
    "from RDEGERAL r left join TABREMDESC t on t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA "
    "left join TIPO_LANC l on l.CODIGO = r.TIPORDE "
    "where r.MATFUN = ? and r.EMPRESA = ? and r.MESANO = ? and r.VALOR > 0 "
    "and r.CODRDE not in ('502', '513', '521') order by r.CODRDE, r.TIPORDE");
const QString ItensDoPeriodoBloco = QStringLiteral(
    "select r.CODRDE, r.QUANT, r.VALOR, t.DESCRICAO, l.DESCRICAO, t.ES1010_14, t.ES1010_15, r.MATFUN "
    "from RDEGERAL r left join TABREMDESC t on t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA "
    "left join TIPO_LANC l on l.CODIGO = r.TIPORDE "
    "where r.MATFUN in {BLOCO} and r.EMPRESA = ? and r.MESANO = ? and r.VALOR > 0 "
    "and r.CODRDE not in ('502', '513', '521') "
    "PLAN JOIN (SORT (JOIN (R INDEX (PK_RDEGERAL), T INDEX (PK_TABREMDESC))), L INDEX (PK_TIPO_LANC)) "
    "order by r.MATFUN + 0, r.CODRDE, r.TIPORDE");
const QString Trabalhador = QStringLiteral(
    "select CPF, PIS, ES2200_152, ES2200_108, ES1200_70, ES2200_110 from FUNCIONARIOS where CODIGO = ? and EMP = ?");
const QString TrabalhadorBloco = QStringLiteral(
    "select CPF, PIS, ES2200_152, ES2200_108, ES1200_70, ES2200_110, CODIGO from FUNCIONARIOS "
    "where CODIGO in {BLOCO} and EMP = ? PLAN SORT (FUNCIONARIOS INDEX (PK_FUNCIONARIOS)) order by CODIGO + 0");
// The net of the employee's run of the first 13th-salary instalment, read in December.
const QString AdiantamentoDecimo = QStringLiteral(
    "select LIQUIDO from FOLGERAL where MATFUN = ? and EMPRESA = ? and MESANO = ?");
const QString AdiantamentoDecimoBloco = QStringLiteral(
    "select LIQUIDO, MATFUN from FOLGERAL where MATFUN in {BLOCO} and EMPRESA = ? and MESANO = ? "
    "PLAN SORT (FOLGERAL INDEX (PK_FOLGERAL)) order by MATFUN + 0");
const QString Vinculos = QStringLiteral(
    "select TIPOINSC, CNPJ, ES1200_23, ES1200_24, INSSDESC from FUNCIONARIOS_VINC where MATFUN = ? "
    "and (EMPRESA = ? or EMPRESA is null) and DATA_INI <= ? and DATA_FIM >= ? order by CODIGO");
const QString VinculosBloco = QStringLiteral(
    "select TIPOINSC, CNPJ, ES1200_23, ES1200_24, INSSDESC, MATFUN from FUNCIONARIOS_VINC where MATFUN in {BLOCO} "
    "and (EMPRESA = ? or EMPRESA is null) and DATA_INI <= ? and DATA_FIM >= ? "
    "PLAN SORT (FUNCIONARIOS_VINC INDEX (IDX_FUNCIONARIOS_VINC_MATFUN)) order by MATFUN + 0, CODIGO");

// The links of the employee's CPF in the database's companies paid in the period.
const QString VinculosDaBase = QStringLiteral(
    "select E.CNPJ, U.ES2200_152, G.BASINSS, G.INSS, (select CNPJ from EMPRESA where CODIGO = ?) "
    "from FUNCIONARIOS ME join FUNCIONARIOS U on U.CPF = ME.CPF "
    "join FOLGERAL G on G.MATFUN = U.CODIGO and G.EMPRESA = U.EMP and G.MESANO = ? "
    "join EMPRESA E on E.CODIGO = U.EMP "
    "where ME.CODIGO = ? and ME.EMP = ? and trim(coalesce(ME.CPF, '')) <> '' "
    "and not (U.CODIGO = ME.CODIGO and U.EMP = ME.EMP) order by U.EMP, U.CODIGO");
const QString VinculosDaBaseBloco = QStringLiteral(
    "select E.CNPJ, U.ES2200_152, G.BASINSS, G.INSS, (select CNPJ from EMPRESA where CODIGO = ?), ME.CODIGO "
    "from FUNCIONARIOS ME join FUNCIONARIOS U on U.CPF = ME.CPF "
    "join FOLGERAL G on G.MATFUN = U.CODIGO and G.EMPRESA = U.EMP and G.MESANO = ? "
    "join EMPRESA E on E.CODIGO = U.EMP "
    "where ME.CODIGO in {BLOCO} and ME.EMP = ? and trim(coalesce(ME.CPF, '')) <> '' "
    "and not (U.CODIGO = ME.CODIGO and U.EMP = ME.EMP) "
    "PLAN SORT (JOIN (ME INDEX (PK_FUNCIONARIOS), U INDEX (IDX_FUNCIONARIOS_CPF), G INDEX (PK_FOLGERAL), "
    "E INDEX (PK_EMPRESA))) "
    "order by ME.CODIGO + 0, U.EMP, U.CODIGO");

} // namespace

std::vector<db::FormaAntecipada> formasDoS1200(int empresa, const QString &mesAno)
{
    QDate inicio, fim;
    periodoS1200(mesAno, inicio, fim);
    const auto forma = [](const QString &texto, std::vector<QVariant> outros, const QString &bloco) {
        db::FormaAntecipada f;
        f.texto = texto;
        f.parametroFuncionario = 0;
        f.outros = std::move(outros);
        f.bloco = bloco;
        return f;
    };
    std::vector<db::FormaAntecipada> f;
    f.push_back(forma(ItensDoPeriodo, {empresa, mesAno}, ItensDoPeriodoBloco));
    f.back().tabelas = {QStringLiteral("RDEGERAL")};
    f.back().tabelasComuns = {QStringLiteral("TABREMDESC"), QStringLiteral("TIPO_LANC")};
    // his registry row: one at most
    f.push_back(forma(Trabalhador, {empresa}, TrabalhadorBloco));
    f.back().tabelas = {QStringLiteral("FUNCIONARIOS")};
    f.back().semOrdem = true;
    // links are not his alone: any write to them drops every answer
    f.push_back(forma(Vinculos, {empresa, inicio, fim}, VinculosBloco));
    f.back().tabelasComuns = {QStringLiteral("FUNCIONARIOS_VINC")};
    if (mesAno.left(2) == QLatin1String("12")) {
        // his payroll row of the first instalment: one at most
        f.push_back(forma(AdiantamentoDecimo, {empresa, QStringLiteral("14") + mesAno.mid(2, 4)},
                          AdiantamentoDecimoBloco));
        f.back().tabelas = {QStringLiteral("FOLGERAL")};
        f.back().semOrdem = true;
    }
    return f;
}

db::FormaAntecipada formaDosVinculosDaBase(int empresa, const QString &mesAno)
{
    db::FormaAntecipada f;
    f.texto = VinculosDaBase;
    f.parametroFuncionario = 2;
    f.outros = {empresa, mesAno, empresa};
    f.bloco = VinculosDaBaseBloco;
    // the other links' registry and payroll rows are not his own: any write to them drops
    // every answer. The companies' CNPJs are read once a block, as the employer's own is once a
    // batch (leEmpregador): the batch writes no company row, and EMPRESA, the company column
    // of nearly every table, would name every write of the batch.
    f.tabelasComuns = {QStringLiteral("FUNCIONARIOS"), QStringLiteral("FOLGERAL")};
    return f;
}

QString mesAnoPeriodo(bool decimo, int mesIndice, int ano)
{
    const QString a = StrZero(ano, 4);
    return decimo ? QStringLiteral("13") + a : StrZero(mesIndice + 1, 2) + a;
}

bool periodoAberto(db::Connection &conn, const QString &mesAno)
{
    // A row without company, made before the column, closes the period for every company.
    const auto r = conn.execute(QStringLiteral("select SIT_ES from S_1299 where MESANO = ? "
                                               "and (EMPRESA = ? or EMPRESA is null)"),
                                {mesAno, sessao().CodEmpresa});
    for (const auto &row : r.rows)
        if (!row[0].isNull() && texto(row[0]) == QLatin1String("9"))
            return false;
    return true;
}

bool VerMesFechado(db::Connection &conn, const QString &mesAno)
{
    if (periodoAberto(conn, mesAno))
        return true;
    ShowMessage(QStringLiteral("Mês já esta fechado"));
    return false;
}

std::optional<ItemRemuneracao> catalogoDoPeriodo(db::Connection &conn, int empresa, const QString &mesAno)
{
    if (ehDecimo(mesAno))
        return itemDoCatalogo(conn, empresa, QStringLiteral("107"));
    if (mesAno.left(2) == QLatin1String("12"))
        return itemDoCatalogo(conn, empresa, QStringLiteral("109"));
    return std::nullopt;
}

QList<ItemRemuneracao> itensRemuneracao(db::Connection &conn, int empresa, int matFun, const QString &mesAno,
                                        Currency bruto, const ItemRemuneracao *catalogo)
{
    const auto doCatalogo = [&](const QString &codigo) {
        return catalogo ? *catalogo : itemDoCatalogo(conn, empresa, codigo);
    };
    const bool decimo = ehDecimo(mesAno);
    // Outer joins: an item whose code or kind is missing from its table is still declared,
    // and the rubric check stops the send on it instead of leaving it out unseen.
    const auto r = conn.execute(ItensDoPeriodo, {matFun, empresa, mesAno});
    QList<ItemRemuneracao> itens;
    Currency ultimaQuant;
    for (const auto &row : r.rows) {
        ItemRemuneracao i;
        i.codRde = texto(row[0]);
        if (decimo && i.codRde <= QLatin1String("500"))
            continue;
        i.quant = dinheiro(row[1]);
        i.valor = dinheiro(row[2]);
        i.descRde = texto(row[3]).left(40);
        i.tipoRde = texto(row[4]).left(10);
        i.codRubr = texto(row[5]);
        i.ideTabRubr = texto(row[6]);
        ultimaQuant = i.quant;
        itens << i;
    }
    if (decimo) {
        ItemRemuneracao bruto13 = doCatalogo(QStringLiteral("107"));
        bruto13.quant = ultimaQuant;
        bruto13.valor = bruto;
        itens << bruto13;
    } else if (mesAno.left(2) == QLatin1String("12")) {
        const auto p = conn.execute(AdiantamentoDecimo, {matFun, empresa, QStringLiteral("14") + mesAno.mid(2, 4)});
        if (p.rows.size() == 1) {
            ItemRemuneracao adiantamento = doCatalogo(QStringLiteral("109"));
            adiantamento.quant = Currency::fromInt(1);
            adiantamento.valor = dinheiro(p.rows[0][0]);
            itens << adiantamento;
        }
    }
    // Leiaute S-1.3, itensRemun/vrRubr "Deve ser maior que 0": an item that comes to 0,00 as
    // written (a 13th salary without gross, an advance without net, a value below a cent) is
    // not declared.
    itens.removeIf([](const ItemRemuneracao &i) { return !acimaDeZero(i.valor); });
    return itens;
}

bool deveRemuneracao(const QList<ItemRemuneracao> &itens)
{
    return std::any_of(itens.begin(), itens.end(), [](const ItemRemuneracao &i) { return acimaDeZero(i.valor); });
}

QList<int> devemRemuneracao(db::Connection &conn, int empresa, const QString &mesAno,
                            const QList<QPair<int, Currency>> &funcionarios)
{
    QList<int> devem;
    const std::optional<ItemRemuneracao> catalogo = catalogoDoPeriodo(conn, empresa, mesAno);
    db::UsoDaLeitura uso(conn);
    db::LeituraAntecipada &leitura = *uso;
    bool antecipando = true;
    try {
        // the batch's reads of the items alone (and of December's advance)
        for (db::FormaAntecipada &f : formasDoS1200(empresa, mesAno))
            if (f.texto == ItensDoPeriodo || f.texto == AdiantamentoDecimo)
                leitura.registra(std::move(f));
    } catch (const db::DbError &) {
        leitura.limpa();
        antecipando = false;
    }
    for (qsizetype inicio = 0; inicio < funcionarios.size(); inicio += db::LeituraAntecipada::TamanhoBloco) {
        const qsizetype fim = std::min<qsizetype>(funcionarios.size(), inicio + db::LeituraAntecipada::TamanhoBloco);
        if (antecipando) {
            std::vector<int> bloco;
            for (qsizetype k = inicio; k < fim; ++k)
                bloco.push_back(funcionarios[k].first);
            try {
                leitura.antecipa(bloco);
            } catch (const db::DbError &) {
                // each employee's reads then go to the database as ever
                leitura.limpa();
                antecipando = false;
            }
        }
        for (qsizetype k = inicio; k < fim; ++k) {
            const auto &[matFun, bruto] = funcionarios[k];
            leitura.calculando(matFun);
            const ItemRemuneracao *doPeriodo = catalogo ? &*catalogo : nullptr;
            if (deveRemuneracao(itensRemuneracao(conn, empresa, matFun, mesAno, bruto, doPeriodo)))
                devem << matFun;
            leitura.encerra(matFun);
        }
        leitura.calculando(0);
    }
    return devem;
}

QList<ItemRemuneracao> itensFerias(db::Connection &conn, int empresa, int matFun, QDate inicioGozo)
{
    const auto r = conn.execute(
        QStringLiteral("select r.CODRDE, r.QUANT, r.VALOR01 + r.VALOR02, t.DESCRICAO, t.ES1010_14, t.ES1010_15 "
                       "from RDEFER r left join TABREMDESC t on t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA "
                       "where r.MATFUN = ? and r.EMPRESA = ? and r.INIG01 = ? and r.CODRDE <> '502' "
                       "order by r.CODRDE"),
        {matFun, empresa, inicioGozo});
    QList<ItemRemuneracao> itens;
    Currency proventos;
    for (const auto &row : r.rows) {
        ItemRemuneracao i;
        i.codRde = texto(row[0]);
        i.quant = dinheiro(row[1]);
        i.valor = dinheiro(row[2]);
        i.descRde = texto(row[3]).left(40);
        i.codRubr = texto(row[4]);
        i.ideTabRubr = texto(row[5]);
        if (i.codRde > QLatin1String("500") || i.codRde == QLatin1String("121"))
            itens << i;
        else
            proventos = proventos + i.valor;
    }
    const auto d = conn.execute(QStringLiteral("select DIAS01, DIAS02 from RECFER where MATFUN = ? and EMPRESA = ? "
                                               "and INIG01 = ?"),
                                {matFun, empresa, inicioGozo});
    ItemRemuneracao ferias = itemDoCatalogo(conn, empresa, QStringLiteral("133"));
    if (!d.rows.empty())
        ferias.quant = Currency::fromInt(d.rows[0][0].toLongLong() + d.rows[0][1].toLongLong());
    ferias.valor = proventos;
    itens << ferias;
    std::stable_sort(itens.begin(), itens.end(),
                     [](const ItemRemuneracao &a, const ItemRemuneracao &b) { return a.codRde < b.codRde; });
    return itens;
}

bool VerRubricas(const QList<ItemRemuneracao> &itens)
{
    bool ok = true;
    for (const ItemRemuneracao &i : itens) {
        if (i.codRubr.isEmpty() || i.ideTabRubr.isEmpty()) {
            ShowMessage(QStringLiteral("Codigo de Rem/Desc..: ") + i.codRde + QStringLiteral(" - ") + i.descRde
                        + QStringLiteral(" Não Informado no Portal do Esocial"));
            ok = false;
        }
    }
    return ok;
}

bool leTrabalhador(db::Connection &conn, int empresa, int matFun, const QString &mesAno, Currency inss,
                   TrabalhadorS1200 &t)
{
    const auto r = conn.execute(Trabalhador, {matFun, empresa});
    if (r.rows.empty())
        return false;
    t = TrabalhadorS1200();
    t.matFun = matFun;
    periodoS1200(mesAno, t.datIni, t.datFim);
    t.cpf = texto(r.rows[0][0]).left(11);
    t.pis = texto(r.rows[0][1]).left(11);
    t.categ = texto(r.rows[0][2]).left(3);
    t.matric = texto(r.rows[0][3]).left(30);
    t.grauRis = texto(r.rows[0][4]).left(1);
    t.regPrev = texto(r.rows[0][5]).left(1);
    t.inss = inss;
    return true;
}

QList<VinculoS1200> leVinculos(db::Connection &conn, int empresa, int matFun, QDate inicio, QDate fim)
{
    QList<VinculoS1200> vinculos;
    const auto r = conn.execute(Vinculos, {matFun, empresa, inicio, fim});
    for (const auto &row : r.rows) {
        VinculoS1200 v;
        v.tipoInsc = texto(row[0]);
        v.cnpj = texto(row[1]);
        v.categ = texto(row[2]);
        v.remun = dinheiro(row[3]);
        v.inssDesc = dinheiro(row[4]);
        vinculos << v;
    }
    return vinculos;
}

QList<VinculoS1200> leVinculosDaBase(db::Connection &conn, int empresa, int matFun, const QString &mesAno)
{
    QList<VinculoS1200> vinculos;
    const auto r = conn.execute(VinculosDaBase, {empresa, mesAno, matFun, empresa});
    for (const auto &row : r.rows) {
        const QString raiz = RaizCnpj(texto(row[0]));
        if (raiz.isEmpty() || raiz == RaizCnpj(texto(row[4])))
            continue;
        VinculoS1200 v;
        v.tipoInsc = QStringLiteral("1");
        v.cnpj = texto(row[0]);
        v.categ = texto(row[1]);
        v.remun = dinheiro(row[2]);
        v.inssDesc = dinheiro(row[3]);
        v.rateado = true;
        vinculos << v;
    }
    return vinculos;
}

EmpregadorS1200 leEmpregador(db::Connection &conn, int empresa, int numTabParametros)
{
    EmpregadorS1200 e;
    const auto r = conn.execute(
        QStringLiteral("select CNPJ, LOTTRIB_ES, EXTR110, EXTR125, COD_ES from EMPRESA where CODIGO = ?"), {empresa});
    if (!r.rows.empty()) {
        e.cnpj = texto(r.rows[0][0]);
        e.codLotacao = texto(r.rows[0][1]);
        e.extr110 = dinheiro(r.rows[0][2]);
        e.extr125 = dinheiro(r.rows[0][3]);
        e.prefixoRubrica = texto(r.rows[0][4]);
    }
    const auto p = conn.execute(QStringLiteral("select MAXINSS from TABPARAMETROS where NUMERO = ?"),
                                {numTabParametros});
    if (!p.rows.empty())
        e.maxInss = dinheiro(p.rows[0][0]);
    return e;
}

} // namespace zuzaz
