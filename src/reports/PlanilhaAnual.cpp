#include "PlanilhaAnual.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace zuzaz {

namespace {

const char *const Meses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

Currency dinheiro(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

struct LinhaPlanilha {
    qint64 matfun = 0;
    QString nome, setor, contrato, codset;
    QDate admissao;
    std::array<std::optional<Currency>, 12> meses;
    Currency dif;
};

} // namespace

QString ColunaMesPlanilha(int mes)
{
    return mes >= 0 && mes < 12 ? QString::fromLatin1(Meses[mes]) : QString();
}

void CriaPlanilhaAnual(ClientDataSet &p)
{
    p.close();
    p.clearFieldDefs();
    p.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    p.addFieldDef(QStringLiteral("NOME"), FieldType::String, 40);
    p.addFieldDef(QStringLiteral("ADMISSAO"), FieldType::Date);
    p.addFieldDef(QStringLiteral("SETOR"), FieldType::String, 30);
    p.addFieldDef(QStringLiteral("CONTRATO"), FieldType::String, 15);
    for (const char *m : Meses)
        p.addFieldDef(QString::fromLatin1(m), FieldType::Currency);
    for (const char *m : {"DEC", "TOT", "PERCEN"})
        p.addFieldDef(QString::fromLatin1(m), FieldType::Currency);
    p.addFieldDef(QStringLiteral("CODSET"), FieldType::String, 9);
    p.addFieldDef(QStringLiteral("CODSEC"), FieldType::String, 3);
    p.addFieldDef(QStringLiteral("DIF"), FieldType::Currency);
    p.createDataSet();
    p.setIndexFieldNames(QStringLiteral("MATFUN"));
}

int MontaPlanilhaAnual(db::Connection &con, const FiltroPlanilhaAnual &f, ClientDataSet &planilha,
                       const std::function<void(int, int)> &progresso)
{
    const auto r = con.executeNamed(
        QStringLiteral(
            "select f.SALMES, f.BRUTO, f.LIQUIDO, c.NOMECARGO, fu.NOME, fu.ADMISSAO, f.MATFUN, f.MESANO,"
            " fu.SETOR, f.FUNCAO, fu.CODCON, su.NOMESETOR, tc.DESCRICAO"
            " from FOLGERAL f"
            " inner join FUNCIONARIOS fu on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
            " inner join SETUSU su on (su.CODIGO = f.CODSET and su.EMPRESA = f.EMPRESA)"
            " inner join CARGOSSALARIOS c on (c.CODIGO = f.FUNCAO and c.EMPRESA = f.EMPRESA)"
            " inner join TIPOCONTRATO tc on (tc.CODIGO = f.CODCON and tc.EMPRESA = f.EMPRESA)"
            " where f.EMPRESA = :wemp and substring(f.MESANO from 3 for 4) = :wano and c.TABELA = :wtab"
            " and su.IMPRIM = 0 and tc.IMPRIM = 0 and su.CODUSU = :wusu and c.IMPRIM = 0"
            " order by fu.NOME, f.MESANO"),
        {{QStringLiteral("wemp"), f.empresa},
         {QStringLiteral("wano"), f.ano},
         {QStringLiteral("wtab"), f.tabela},
         {QStringLiteral("wusu"), f.usuario}});

    std::vector<LinhaPlanilha> linhas;
    QHash<qint64, size_t> posicao;
    const int total = int(r.rows.size());
    int feitas = 0;
    for (const auto &l : r.rows) {
        const qint64 matfun = l[6].toLongLong();
        auto it = posicao.find(matfun);
        if (it == posicao.end()) {
            LinhaPlanilha n;
            n.matfun = matfun;
            n.nome = l[4].toString();
            n.contrato = l[12].toString();
            n.setor = l[11].toString();
            n.admissao = l[5].toDate();
            n.codset = l[8].toString().trimmed();
            it = posicao.insert(matfun, linhas.size());
            linhas.push_back(n);
        }
        LinhaPlanilha &linha = linhas[*it];
        const int mes = l[7].toString().left(2).toInt();
        if (mes >= 1 && mes <= 12)
            linha.meses[mes - 1] = dinheiro(l[int(f.valor)]);
        linha.dif = linha.meses[f.mes1].value_or(Currency()) - linha.meses[f.mes2].value_or(Currency());
        if (progresso)
            progresso(++feitas, total);
    }

    planilha.emptyDataSet();
    for (const LinhaPlanilha &l : linhas) {
        planilha.append();
        planilha.fieldByName(QStringLiteral("MATFUN")).setAsInteger(l.matfun);
        planilha.fieldByName(QStringLiteral("NOME")).setAsString(l.nome.left(40));
        planilha.fieldByName(QStringLiteral("CONTRATO")).setAsString(l.contrato.left(15));
        planilha.fieldByName(QStringLiteral("SETOR")).setAsString(l.setor.left(30));
        if (l.admissao.isValid())
            planilha.fieldByName(QStringLiteral("ADMISSAO")).setAsDate(l.admissao);
        planilha.fieldByName(QStringLiteral("CODSET")).setAsString(l.codset.left(9));
        planilha.fieldByName(QStringLiteral("CODSEC")).setAsString(l.codset.left(3));
        for (int m = 0; m < 12; ++m)
            if (l.meses[m])
                planilha.fieldByName(QString::fromLatin1(Meses[m])).setAsCurrency(*l.meses[m]);
        planilha.fieldByName(QStringLiteral("DIF")).setAsCurrency(l.dif);
        planilha.post();
    }
    planilha.first();
    return int(linhas.size());
}

void MarcaCargosTabela(db::Connection &con, qint64 empresa, qint64 tabela, int valor)
{
    con.execute(QStringLiteral("update CARGOSSALARIOS set IMPRIM = ? where EMPRESA = ? and TABELA = ?"),
                {valor, empresa, tabela});
}

std::vector<SomaItensFolha> SomasItensFolha(db::Connection &con, qint64 empresa, const QString &mesAno)
{
    const auto r = con.execute(QStringLiteral("select MATFUN, coalesce(sum(VALREM), 0), coalesce(sum(VALDES), 0)"
                                              " from RDEGERAL where MESANO = ? and EMPRESA = ? and TIPORDE <> 9"
                                              " group by MATFUN order by MATFUN"),
                               {mesAno, empresa});
    std::vector<SomaItensFolha> s;
    s.reserve(r.rows.size());
    for (const auto &l : r.rows) {
        SomaItensFolha i;
        i.matfun = l[0].toLongLong();
        i.vlb = dinheiro(l[1]);
        i.vld = dinheiro(l[2]);
        i.vli = i.vlb - i.vld;
        s.push_back(i);
    }
    return s;
}

QStringList ChecaFolha(std::vector<CabecalhoFolha> folha, std::vector<SomaItensFolha> somas)
{
    std::stable_sort(folha.begin(), folha.end(), [](const auto &a, const auto &b) { return a.matfun < b.matfun; });
    std::stable_sort(somas.begin(), somas.end(), [](const auto &a, const auto &b) { return a.matfun < b.matfun; });
    std::map<qint64, const CabecalhoFolha *> cabecalhos;
    for (const auto &c : folha)
        cabecalhos.emplace(c.matfun, &c);
    std::map<qint64, const SomaItensFolha *> itens;
    for (const auto &s : somas)
        itens.emplace(s.matfun, &s);
    auto difere = [](const CabecalhoFolha &c, const SomaItensFolha &s) {
        return s.vli != c.liquido || s.vlb != c.bruto || s.vld != c.descto;
    };
    auto mensagemFolha = [](const CabecalhoFolha &c) {
        return QStringLiteral("Verifique a folha de - ") + QString::number(c.matfun) + QLatin1Char('-') + c.nome;
    };

    QStringList m;
    for (const auto &s : somas) {
        const auto c = cabecalhos.find(s.matfun);
        if (c == cabecalhos.end())
            m << QStringLiteral("Verifique a matricula - ") + QString::number(s.matfun);
        else if (difere(*c->second, s))
            m << mensagemFolha(*c->second);
    }
    for (const auto &c : folha) {
        const auto s = itens.find(c.matfun);
        if (s == itens.end() || difere(c, *s->second))
            m << mensagemFolha(c);
    }
    return m;
}

} // namespace zuzaz
