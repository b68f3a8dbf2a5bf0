#include "RegrasSalario.h"

#include "Dados.h"
#include "Sessao.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace zuzaz {

namespace {

// The current employee row (the shared employee dataset), or null when it has none.
ClientDataSet *funcionarioAtual(TDMDados &dados)
{
    ClientDataSet &f = *dados.CDS_Funcionarios;
    if (!f.active() || (f.isEmpty() && f.state() != DataSetState::Insert))
        return nullptr;
    return &f;
}

bool nivelNulo(TDMDados &dados)
{
    ClientDataSet *f = funcionarioAtual(dados);
    if (!f)
        return false;
    const Field *nivel = f->findField(QStringLiteral("NIVSAL"));
    return nivel && nivel->isNull();
}

QString nomeFuncionario(TDMDados &dados)
{
    ClientDataSet *f = funcionarioAtual(dados);
    const Field *nome = f ? f->findField(QStringLiteral("NOME")) : nullptr;
    return nome ? nome->asString() : QString();
}

int nivelFuncionario(TDMDados &dados)
{
    ClientDataSet *f = funcionarioAtual(dados);
    const Field *nivel = f ? f->findField(QStringLiteral("NIVSAL")) : nullptr;
    return nivel ? int(nivel->asInteger()) : 0;
}

// Runs the body inside a transaction of its own unless the caller has one open.
template <typename F>
void numaTransacao(db::Connection &c, F &&body)
{
    if (c.inTransaction()) {
        body();
        return;
    }
    db::TransactionScope scope(c);
    body();
    scope.commit();
}

QString texto(const db::QueryResult &r, const db::Row &row, const char *coluna)
{
    const QVariant &v = row[size_t(r.columnIndex(QString::fromLatin1(coluna)))];
    return v.isNull() ? QString() : v.toString().trimmed();
}

Currency dinheiro(const db::QueryResult &r, const db::Row &row, const char *coluna)
{
    return Currency::fromVariant(row[size_t(r.columnIndex(QString::fromLatin1(coluna)))]).value_or(Currency());
}

qlonglong inteiro(const db::QueryResult &r, const db::Row &row, const char *coluna)
{
    return row[size_t(r.columnIndex(QString::fromLatin1(coluna)))].toLongLong();
}

} // namespace

QString colunaSalarioNivel(int nivel)
{
    if (nivel < 1 || nivel > 12)
        return QString();
    return QStringLiteral("SALARIO%1").arg(nivel, 2, 10, QLatin1Char('0'));
}

Currency salarioDoNivel(const ClientDataSet &cargo, int nivel)
{
    const QString coluna = colunaSalarioNivel(nivel);
    if (coluna.isEmpty() || !cargo.active() || cargo.isEmpty())
        return Currency();
    const Field *f = cargo.findField(coluna);
    return f ? f->asCurrency() : Currency();
}

ClientDataSet &AbreCargoTabela(TDMDados &dados, const QString &cargo)
{
    ClientDataSet &c = *dados.CDS_Cargos;
    c.close();
    c.setFiltered(false);  // a filter left by SalarioCargo must not hide the job
    c.setCommandText(
        QStringLiteral("SELECT * FROM CARGOSSALARIOS WHERE EMPRESA= :WEMP AND TABELA= :WTAB AND CODIGO= :WCOD"));
    c.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    c.paramByName(QStringLiteral("WTAB")).setAsInteger(sessao().NumTabSalarios);
    c.paramByName(QStringLiteral("WCOD")).setAsString(cargo);
    c.open();
    return c;
}

QString textoNivelNaoDefinido(const QString &nome)
{
    return QStringLiteral("Nivel salarial do funcionário ") + nome + QStringLiteral(" não definido");
}

// --- look-ups of the main module -------------------------------------------------------------

Currency TDMDados::SalarioNivel(const QString &cargo, int nivel, bool naoGrava)
{
    ClientDataSet &c = AbreCargoTabela(*this, cargo);
    if (nivelNulo(*this)) {
        ShowMessage(textoNivelNaoDefinido(nomeFuncionario(*this)));
        return Currency();
    }
    const Currency salario = salarioDoNivel(c, nivel);
    if (!naoGrava) {
        if (ClientDataSet *f = funcionarioAtual(*this)) {
            f->edit();
            if (f->fieldByName(QStringLiteral("TIPO_SALARIO")).asInteger() == 1)
                f->fieldByName(QStringLiteral("SALARIO")).setAsCurrency(salario);
            f->post();
            f->applyUpdates(0);
        }
    }
    return salario;
}

Currency TDMDados::SalarioCargo(const QString &cargo)
{
    ClientDataSet &c = *CDS_Cargos;
    c.close();
    c.setFiltered(false);
    c.setCommandText(QStringLiteral("SELECT * FROM CARGOSSALARIOS WHERE EMPRESA= :WEMP AND TABELA= :WTAB"));
    c.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    c.paramByName(QStringLiteral("WTAB")).setAsInteger(sessao().NumTabSalarios);
    c.open();
    c.setFilter(QStringLiteral("CODIGO=") + db::quoted(cargo));
    c.setFiltered(true);
    const int nivel = nivelFuncionario(*this);
    if (nivel < 1 || nivel > 6)
        return Currency();
    return salarioDoNivel(c, nivel);
}

Currency TDMDados::SomaFixos(int matFun, const Currency &salarioBase)
{
    ClientDataSet &r = *CDS_RdeFix;
    r.close();
    r.setCommandText(QStringLiteral("SELECT * FROM RDEFIXAS WHERE MATFUN= :WMAT AND NUMVEZ<=OCORRE AND CODRDE< '501' "
                                    "AND EMPRESA= :WEMPRESA"));
    r.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    r.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(sessao().CodEmpresa);
    r.open();

    // The minimum wage of the parameter row in use (the session's when none is open).
    Currency salarioMinimo = sessao().SalarioMinimo;
    const ClientDataSet &par = *CDS_Parametros;
    if (par.active() && !par.isEmpty())
        if (const Field *salmin = par.findField(QStringLiteral("SALMIN")))
            salarioMinimo = salmin->asCurrency();

    Currency soma;
    for (r.first(); !r.eof(); r.next()) {
        const QString tipo = r.fieldByName(QStringLiteral("TIPRDE")).asString().trimmed();
        const QString incide = r.fieldByName(QStringLiteral("INCIDE")).asString().trimmed();
        const Currency valrde = r.fieldByName(QStringLiteral("VALRDE")).asCurrency();
        Currency valor;
        if (tipo == QLatin1String("V"))
            valor = valrde;
        else if (incide == QLatin1String("M"))
            valor = salarioMinimo.percent(valrde);
        if (incide == QLatin1String("S"))
            valor = salarioBase.percent(valrde);
        soma += valor;
    }
    return soma;
}

// --- print-selection marks ----------------------------------------------------------------------

void TDMDados::MarcaTodosCargos(int valor)
{
    if (valor == 0 || valor == 1)
        TOLV.connection().execute(QStringLiteral("UPDATE CARGOSSALARIOS SET CARGOSSALARIOS.IMPRIM=?"), {valor});
    if (CDS_Cargos->active())
        CDS_Cargos->refresh();
}

void TDMDados::MarcaTodosSetUsu(int valor, ClientDataSet *setUsu)
{
    TOLV.connection().execute(QStringLiteral("UPDATE SETUSU SET SETUSU.IMPRIM=? WHERE CODUSU = ?"),
                              {valor, sessao().CodUsuario});
    if (setUsu && setUsu->active())
        setUsu->refresh();
}

void TDMDados::MarcaCargoAtual(int valor)
{
    ClientDataSet &c = *CDS_Cargos;
    Field &imprim = c.fieldByName(QStringLiteral("IMPRIM"));
    if (!imprim.isNull() && imprim.asInteger() == valor)
        return;
    c.edit();
    imprim.setAsInteger(valor);
    c.post();
    c.applyUpdates(0);
    c.next();
}

void TDMDados::MarcaSetUsuAtual(int valor, ClientDataSet &setUsu)
{
    const Field &setor = CDS_Setores->fieldByName(QStringLiteral("IMPRIM"));
    if (!setor.isNull() && setor.asInteger() == valor)
        return;
    setUsu.edit();
    setUsu.fieldByName(QStringLiteral("IMPRIM")).setAsInteger(valor);
    setUsu.post();
    setUsu.applyUpdates(0);
    setUsu.next();
}

void TDMDados::InverteImprim(ClientDataSet &dataSet)
{
    Field &imprim = dataSet.fieldByName(QStringLiteral("imprim"));
    const bool marcado = !imprim.isNull() && imprim.asInteger() == 0;
    dataSet.edit();
    imprim.setAsInteger(marcado ? 1 : 0);
    dataSet.post();
    dataSet.applyUpdates(0);
}

// --- fixed items on the level salary -------------------------------------------------------

namespace {

// The value of the month of one fixed item (RDEFIXAS.CODIGO) and of its code in the
// formula components.
struct ValorFixo {
    Currency valor;
    QVariant codigo;
    QString codrde;
};

// Writes the values of the employee's fixed items, each also as its code's formula
// component, and the level salary as component "101", in this order, in a few
// statements (a block of fifty items each) instead of two round trips per item. A value
// that did not change is not written again: no new record version and no page to write
// for nothing, month after month.
void gravaValoresFixos(db::Connection &c, const std::vector<ValorFixo> &valores, const Currency &salarioNivel)
{
    constexpr size_t PorBloco = 50;
    size_t i = 0;
    do {
        const size_t fim = std::min(valores.size(), i + PorBloco);
        const bool ultimo = fim == valores.size();
        QStringList declara, corpo;
        std::vector<QVariant> params;
        for (size_t k = i; k < fim; ++k) {
            const QString n = QString::number(k - i);
            declara << QStringLiteral("V%1 TYPE OF COLUMN RDEFIXAS.VALOR = ?").arg(n)
                    << QStringLiteral("C%1 TYPE OF COLUMN RDEFIXAS.CODIGO = ?").arg(n)
                    << QStringLiteral("F%1 TYPE OF COLUMN FORMULAS_COD.VLCOD = ?").arg(n)
                    << QStringLiteral("R%1 TYPE OF COLUMN FORMULAS_COD.CODIGO = ?").arg(n);
            corpo << QStringLiteral("UPDATE RDEFIXAS SET VALOR = :V%1 WHERE CODIGO = :C%1 AND VALOR IS DISTINCT FROM "
                                    ":V%1;")
                         .arg(n)
                  << QStringLiteral("UPDATE FORMULAS_COD SET VLCOD = :F%1 WHERE CODIGO = :R%1 AND VLCOD IS DISTINCT "
                                    "FROM :F%1;")
                         .arg(n);
            const QVariant valor = QVariant::fromValue(valores[k].valor);
            params.insert(params.end(), {valor, valores[k].codigo, valor, valores[k].codrde});
        }
        if (ultimo) {
            declara << QStringLiteral("S TYPE OF COLUMN FORMULAS_COD.VLCOD = ?");
            corpo << QStringLiteral("UPDATE FORMULAS_COD SET VLCOD = :S WHERE CODIGO = '101' AND VLCOD IS DISTINCT "
                                    "FROM :S;");
            params.push_back(QVariant::fromValue(salarioNivel));
        }
        db::escreveSemContagem(c,
                               QStringLiteral("EXECUTE BLOCK (") + declara.join(QStringLiteral(", "))
                                   + QStringLiteral(") AS BEGIN ") + corpo.join(QLatin1Char(' ')) + QStringLiteral(" END"),
                               params);
        i = fim;
    } while (i < valores.size());
}

} // namespace

Currency ValorizaFixos(db::Connection &c, int empresa, int matFun, const Currency &salarioNivel,
                       const Currency &salarioMinimo, int dias)
{
    Currency total;
    // Monthly value of each code the employee holds: the base of his formula items.
    QHash<QString, Currency> mensais;
    std::vector<ValorFixo> valores;

    // The items not yet exhausted, in one read: the items valued on their own (FORMULA 0)
    // and the formula earnings (FORMULA 1), each set in code order. Writing the values of
    // the first changes nothing the second is chosen or valued by.
    const db::QueryResult fixos = c.execute(
        QStringLiteral("SELECT CODIGO, CODRDE, TIPRDE, INCIDE, VALRDE, "
                       "CASE WHEN COALESCE(INCIDE, ' ') <> 'D' THEN 0 ELSE 1 END AS FORMULA FROM RDEFIXAS "
                       "WHERE MATFUN = ? AND NUMVEZ <= OCORRE AND EMPRESA = ? "
                       "AND (COALESCE(INCIDE, ' ') <> 'D' OR (CODRDE < '501' AND INCIDE = 'D')) "
                       "ORDER BY CODRDE, CODIGO"),
        {matFun, empresa});
    const int colFormula = fixos.columnIndex(QStringLiteral("FORMULA"));
    std::vector<const db::Row *> formulas;
    for (const db::Row &row : fixos.rows) {
        if (row[size_t(colFormula)].toInt() != 0) {
            formulas.push_back(&row);
            continue;
        }
        const QString codrde = texto(fixos, row, "CODRDE");
        const QString incide = texto(fixos, row, "INCIDE");
        Currency mensal = dinheiro(fixos, row, "VALRDE");
        if (texto(fixos, row, "TIPRDE") == QLatin1String("P")) {
            if (incide == QLatin1String("M"))
                mensal = salarioMinimo.percent(mensal);
            else if (incide == QLatin1String("S"))
                mensal = salarioNivel.percent(mensal);
        }
        mensais[codrde] += mensal;
        const Currency valor = mensal.proRata(dias);
        valores.push_back({valor, inteiro(fixos, row, "CODIGO"), codrde});
        if (codrde < QLatin1String("501"))
            total += valor;
    }
    gravaValoresFixos(c, valores, salarioNivel);

    for (const db::Row *formula : formulas) {
        const db::Row &row = *formula;
        const db::QueryResult componentes =
            c.execute(QStringLiteral("SELECT CODIGO FROM FORMULAS_COD WHERE CODREF = ?"), {texto(fixos, row, "CODRDE")});
        Currency base;
        for (const db::Row &comp : componentes.rows) {
            const QString codigo = comp[0].toString().trimmed();
            base += codigo == QLatin1String("101") ? salarioNivel : mensais.value(codigo);
        }
        const Currency valor = base.percent(dinheiro(fixos, row, "VALRDE")).proRata(dias);
        c.execute(QStringLiteral("UPDATE RDEFIXAS SET VALOR = ? WHERE CODIGO = ? AND VALOR IS DISTINCT FROM ?"),
                  {QVariant::fromValue(valor), inteiro(fixos, row, "CODIGO"), QVariant::fromValue(valor)});
        total += valor;
    }
    return total;
}

Currency SalarioNivelFixos(TDMDados &dados, int matFun, int dias)
{
    ClientDataSet *funcionario = funcionarioAtual(dados);
    const QString cargo = funcionario ? funcionario->fieldByName(QStringLiteral("FUNCAO")).asString().trimmed() : QString();
    const ClientDataSet &cargos = AbreCargoTabela(dados, cargo);
    return SalarioNivelFixos(dados, matFun, dias, salarioDoNivel(cargos, nivelFuncionario(dados)));
}

Currency SalarioNivelFixos(TDMDados &dados, int matFun, int dias, const Currency &salarioNivel)
{
    if (nivelNulo(dados)) {
        ShowMessage(textoNivelNaoDefinido(nomeFuncionario(dados)));
        return Currency();
    }
    const Currency salarioMinimo = sessao().SalarioMinimo;
    const int empresa = sessao().CodEmpresa;
    db::Connection &c = dados.TOLV.connection();

    Currency total;
    numaTransacao(c, [&] { total = ValorizaFixos(c, empresa, matFun, salarioNivel, salarioMinimo, dias); });
    return total;
}

Currency BaseFormulaFixo(TDMDados &dados, const QString &codigo)
{
    const db::QueryResult r = dados.TOLV.connection().execute(
        QStringLiteral("SELECT SUM(FORMULAS_COD.VLCOD) AS BASE FROM FORMULAS_COD WHERE FORMULAS_COD.CODREF = ?"),
        {codigo});
    if (r.rows.empty())
        return Currency();
    return Currency::fromVariant(r.rows[0][0]).value_or(Currency());
}

void AbreRdeGeral(TDMDados &dados, int matFun, const QString &mesAno)
{
    ClientDataSet &r = *dados.CDS_RdeGeral;
    r.close();
    // DESC_RDE: the description the item was stored with, or else its company's catalogue's
    // (read only, never written).
    r.setCommandText(QStringLiteral(
        "SELECT RDEGERAL.*, COALESCE(NULLIF(TRIM(RDEGERAL.DESCRDE), ''), TABREMDESC.DESCRICAO) AS DESC_RDE "
        "FROM RDEGERAL "
        "LEFT JOIN TABREMDESC ON (TABREMDESC.CODIGO = RDEGERAL.CODRDE AND TABREMDESC.EMPRESA = RDEGERAL.EMPRESA) "
        "WHERE RDEGERAL.MATFUN= :WMAT AND RDEGERAL.EMPRESA= :WEMP AND RDEGERAL.MESANO= :WMES "
        "ORDER BY RDEGERAL.CODRDE"));
    r.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    r.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    r.paramByName(QStringLiteral("WMES")).setAsString(mesAno);
    r.open();
    r.first();
}

} // namespace zuzaz
