#include "ImpressosFuncionario.h"

#include "data/RotinasDatas.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"

#include <QTime>

namespace zuzaz {

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

QString texto(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

QString EstadoCivilFicha(int estciv)
{
    switch (estciv) {
    case 1: return S("Solteiro");
    case 2: return S("Casado");
    case 3: return S("Outros");
    default: return {};
    }
}

QString EstadoCivilLista(int estciv)
{
    switch (estciv) {
    case 1: return S("Solteiro(a)");
    case 2: return S("Casado(a)");
    case 3: return S("Divorciado(a)");
    case 4: return S("Separado(a)");
    case 5: return S("Viuvo(a)");
    default: return {};
    }
}

QString SimNaoDependente(int marca)
{
    return marca == 0 ? S("Sim") : S("Não");
}

QString TipoDependenteIR(const QString &tipodep)
{
    const QString t = tipodep.trimmed();
    if (t == QLatin1String("03"))
        return S("Conjuge / Companheiro(a)");
    if (t == QLatin1String("04"))
        return S("Filho(a)");
    if (t == QLatin1String("06"))
        return S("Enteado(a)");
    if (t == QLatin1String("08"))
        return S("Pai/Mãe");
    if (t == QLatin1String("00"))
        return S("Agregado/Outros");
    return tipodep;
}

QString SituacaoNoSetor(int codaft)
{
    return codaft > 0 ? S("Afastado(a)") : S("Ativo");
}

QString CodigoENome(int codigo, const QString &nome)
{
    return StrZero(codigo, 5) + QStringLiteral(" - ") + nome.trimmed();
}

QString LocalDataAutorizacao(const QString &cidade, const QDate &hoje)
{
    const QString data = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    return cidade.trimmed() + QStringLiteral(",  ") + data.left(2) + QStringLiteral(" de ") +
           NomeMes(data.mid(3, 2).toInt() - 1) + QStringLiteral(" de ") + data.mid(6, 4);
}

QString PeriodoHorario(const QVariant &entrada, const QVariant &saida)
{
    const QTime e = entrada.toTime();
    const QTime s = saida.toTime();
    if (entrada.isNull() || saida.isNull() || !e.isValid() || !s.isValid())
        return {};
    return e.toString(QStringLiteral("HH:mm")) + S(" às ") + s.toString(QStringLiteral("HH:mm"));
}

BuscasFicha LeBuscasFicha(db::Connection &conexao, int empresa, int matfun, int tabelaSalarios)
{
    BuscasFicha b;
    const auto r = conexao.execute(
        QStringLiteral(
            "select f.NACIONALIDADE, n.DESCRICAO, f.ES2200_25, ci.CIDADE, s.NOMESETOR, f.GRAU, g.DESCRICAO,"
            " c.NOMECARGO, f.TIPO_SALARIO, b.DESCRICAO, h.ENTRADA01, h.SAIDA01, h.ENTRADA02, h.SAIDA02,"
            " h.ENTRADA03, h.SAIDA03, f.SALARIO"
            " from FUNCIONARIOS f"
            " left join TABNACION n on (n.CODIGO = f.NACIONALIDADE)"
            " left join CIDADES_IBGE ci on (ci.CODIGO = f.ES2200_25)"
            " left join SETORES s on (s.CODIGO = f.SETOR and s.EMPRESA = f.EMP)"
            " left join GRAUINSTRUCAO g on (g.CODIGO = f.GRAU)"
            " left join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMP and c.TABELA = ?)"
            " left join BANCOS b on (b.CODIGO = f.BCOSAL)"
            " left join HORARIO h on (h.CODIGO = f.HORARIO)"
            " where f.CODIGO = ? and f.EMP = ?"),
        {tabelaSalarios, matfun, empresa});
    if (r.rows.empty())
        return b;
    const auto &l = r.rows.front();
    b.achado = true;
    b.nacionalidade = texto(l[1]);
    b.naturalidade = l[3].isNull() ? texto(l[2]) : texto(l[3]);
    b.nomeSetor = texto(l[4]);
    b.instrucao = l[6].isNull() ? texto(l[5]) : texto(l[6]);
    b.nomeCargo = texto(l[7]);
    b.formaPagto = texto(l[8]);
    b.banco = texto(l[9]);
    for (int i = 0; i < 3; ++i)
        b.periodo[i] = PeriodoHorario(l[10 + 2 * i], l[11 + 2 * i]);
    b.salarioInicial = Currency::fromVariant(l[16]).value_or(Currency());

    const auto h = conexao.execute(
        QStringLiteral("select first 1 VL_SALARIO from FUNCIONARIOS_SAL where MATFUN = ? and EMPRESA = ? "
                       "order by DATA, CODIGO"),
        {matfun, empresa});
    if (!h.rows.empty())
        b.salarioInicial = Currency::fromVariant(h.rows.front()[0]).value_or(b.salarioInicial);

    // The pay forms' list is an optional table of the client's database.
    if (!l[8].isNull()) {
        const auto existe = conexao.execute(
            QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TIPO_SALARIO'"));
        if (!existe.rows.empty()) {
            const auto t = conexao.execute(
                QStringLiteral("select DESCRICAO from TIPO_SALARIO where CODIGO = ?"), {l[8]});
            if (!t.rows.empty() && !t.rows.front()[0].isNull())
                b.formaPagto = texto(t.rows.front()[0]);
        }
    }
    return b;
}

QHash<QString, QString> NomesCargos(db::Connection &conexao, int empresa, int tabelaSalarios)
{
    QHash<QString, QString> nomes;
    const auto r = conexao.execute(
        QStringLiteral("select CODIGO, NOMECARGO from CARGOSSALARIOS where EMPRESA = ? and TABELA = ?"),
        {empresa, tabelaSalarios});
    for (const auto &l : r.rows)
        if (!l[1].isNull())
            nomes.insert(texto(l[0]), texto(l[1]));
    return nomes;
}

QString ConsultaMedOcup()
{
    return QStringLiteral(
        "select funcionarios.codigo, nome, cargossalarios.nomecargo, admissao, rg, cpf, pis, jornada, setor,"
        " case funcionarios.estciv when 1 then 'Solteiro(a)' when 2 then 'Casado(a)' when 3 then 'Divorciado(a)'"
        " when 4 then 'Separado(a)' when 5 then 'Viuvo(a)' else '' end as ESTCIVIL,"
        " setores.nomesetor"
        " from funcionarios"
        " left join cargossalarios on (funcionarios.funcao = cargossalarios.codigo"
        " and cargossalarios.empresa = funcionarios.emp and cargossalarios.tabela = :wtab)"
        " left join setores on (setores.codigo = funcionarios.setor and setores.empresa = funcionarios.emp)"
        " where funcionarios.codaft = 0 and funcionarios.emp = :wemp");
}

} // namespace zuzaz
