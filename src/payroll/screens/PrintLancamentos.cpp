#include "PrintLancamentos.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportBands.h"
#include "platform/report/ReportElements.h"
#include "platform/report/StandardPageHeader.h"

#include <algorithm>

namespace zuzaz {

namespace {

using namespace report;

struct Coluna {
    const char *campo;
    const char *titulo;
    double esquerda, largura;
    bool dinheiro = false;
};

// Heading, detail band and (for money columns listed in totais) a summary line.
std::unique_ptr<Report> monta(ClientDataSet &lista, ClientDataSet *empresa, const QString &titulo,
                              const QString &ref1, const QString &ref2, const std::vector<Coluna> &colunas,
                              const QStringList &totais, const QString &textoTotal)
{
    auto relatorio = std::make_unique<Report>();
    Report &r = *relatorio;
    r.setObjectName(QStringLiteral("RLReport1"));
    r.setTitle(titulo);
    r.setDataSource(&lista);
    ReportSource *src = r.dataSource();
    StandardHeaderOptions opcoes;
    opcoes.title = titulo;
    opcoes.company = empresa && empresa->active() ? r.source(empresa) : nullptr;
    opcoes.referenceLines = ref2.isEmpty() ? 1 : 2;
    StandardPageHeader cab = addStandardPageHeader(r, opcoes);
    if (cab.reference1)
        cab.reference1->setCaption(ref1);
    if (cab.reference2)
        cab.reference2->setCaption(ref2);
    int n = 0;
    for (const Coluna &c : colunas)
        cab.addCaption(QStringLiteral("Cap%1").arg(++n), c.esquerda, c.largura, QString::fromUtf8(c.titulo));

    Band *detalhe = r.addBand(btDetail, 4.5, QStringLiteral("RLBand3"));
    detalhe->setFont(QStringLiteral("Arial"), 8);
    n = 0;
    for (const Coluna &c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        DBText *t = detalhe->addDBText(QStringLiteral("Det%1").arg(++n), {c.esquerda, 0, c.largura, 4.5}, src, campo,
                                       c.dinheiro ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
        if (c.dinheiro)
            t->setDisplayMask(QStringLiteral("#,##0.00"));
    }
    if (!totais.isEmpty()) {
        Band *soma = r.addBand(btSummary, 7, QStringLiteral("RLBand4"));
        soma->setFont(QStringLiteral("Arial"), 8);
        Label *rotulo = soma->addLabel(QStringLiteral("LbTotal"), {0, 1, 60, 5}, textoTotal);
        rotulo->setBold(true);
        n = 0;
        for (const Coluna &c : colunas)
            if (totais.contains(QString::fromLatin1(c.campo)))
                soma->addDBResult(QStringLiteral("Tot%1").arg(++n), {c.esquerda, 1, c.largura, 5}, src,
                                  QString::fromLatin1(c.campo));
    }
    return relatorio;
}

} // namespace

std::unique_ptr<report::Report> MontaPrintInfLanc(ClientDataSet &lista, ClientDataSet *empresa, const QString &linhaMes)
{
    return monta(lista, empresa, QStringLiteral("Lançamentos para Zuzaz de Pagamento"), linhaMes, QString(),
                 {{"MATFUN", "CÓDIGO", 0, 16}, {"NOME", "NOME", 18, 60}, {"SETOR", "SETOR", 80, 50},
                  {"DESCRDE", "DESCRIÇÃO", 132, 38}, {"VALOR", "VALOR", 172, 22, true}},
                 {}, QString());
}

std::unique_ptr<report::Report> MontaPrintReajuste(ClientDataSet &lista, ClientDataSet *empresa)
{
    return monta(lista, empresa, QStringLiteral("DIFERENÇA DE REAJUSTE"), QString(), QString(),
                 {{"MATFUN", "MATRIC", 0, 16},
                  {"NOME", "NOME DO FUNCIONÁRIO", 18, 64},
                  {"DESCRICAO", "DESCRIÇÃO", 84, 44},
                  {"PERCEN", "PERCEN", 130, 16, true},
                  {"VL_PG", "VL. PAGO", 148, 22, true},
                  {"DIF_PG", "DIFERENÇA", 172, 22, true}},
                 {QStringLiteral("DIF_PG")}, QStringLiteral("Total"));
}

std::unique_ptr<report::Report> MontaPrintDifPg(ClientDataSet &lista, ClientDataSet *empresa, const QString &mesAno,
                                                const QString &codigoDescricao)
{
    return monta(lista, empresa, QStringLiteral("DIFERENÇA A SER LANÇADA NA ZUZAZ "),
                 QStringLiteral("Referente ao Mês..: ") + mesAno, codigoDescricao,
                 {{"MATFUN", "CÓDIGO", 0, 16},
                  {"NOME", "NOME", 18, 90},
                  {"VL_PG", "VL. PAGO", 110, 26, true},
                  {"VL_DEV", "VL DEVIDO", 138, 26, true},
                  {"DIF_PG", "DIF A PAGAR", 166, 28, true}},
                 {QStringLiteral("VL_PG"), QStringLiteral("VL_DEV"), QStringLiteral("DIF_PG")},
                 QStringLiteral("Totais"));
}

void PreencheLotesImpressao(ClientDataSet &lista, db::Connection &c, int empresa, const QString &mesAno)
{
    lista.close();
    lista.clearFieldDefs();
    lista.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    lista.addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
    lista.addFieldDef(QStringLiteral("SETOR"), FieldType::String, 30);
    lista.addFieldDef(QStringLiteral("DESCRDE"), FieldType::String, 25);
    lista.addFieldDef(QStringLiteral("VALOR"), FieldType::Currency);
    lista.createDataSet();
    const auto r = c.execute(
        QStringLiteral("SELECT L.MATFUN, L.NOME, S.NOMESETOR, COALESCE(T.DESCRICAO, L.DESCRDE), L.VALOR "
                       "FROM LOTE_LANCTO L LEFT JOIN FUNCIONARIOS F ON F.CODIGO = L.MATFUN AND F.EMP = L.EMPRESA "
                       "LEFT JOIN SETORES S ON S.CODIGO = F.SETOR AND S.EMPRESA = F.EMP "
                       "LEFT JOIN TABREMDESC T ON T.CODIGO = L.CODRDE AND T.EMPRESA = L.EMPRESA "
                       "WHERE L.EMPRESA = ? AND L.MESANO = ? ORDER BY L.NOME, L.CODIGO"),
        {empresa, mesAno});
    for (const auto &l : r.rows) {
        lista.append();
        lista.fieldByName(QStringLiteral("MATFUN")).setAsInteger(l[0].toInt());
        lista.fieldByName(QStringLiteral("NOME")).setAsString(l[1].toString().trimmed());
        lista.fieldByName(QStringLiteral("SETOR")).setAsString(l[2].toString().trimmed().left(30));
        lista.fieldByName(QStringLiteral("DESCRDE")).setAsString(l[3].toString().trimmed().left(25));
        lista.fieldByName(QStringLiteral("VALOR")).setAsCurrency(Currency::fromVariant(l[4]).value_or(Currency()));
        lista.post();
    }
    lista.first();
}

void PreencheDiferencas(ClientDataSet &lista, const std::vector<DiferencaFuncionario> &diferencas)
{
    lista.close();
    lista.clearFieldDefs();
    lista.addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    lista.addFieldDef(QStringLiteral("NOME"), FieldType::String, 60);
    lista.addFieldDef(QStringLiteral("DESCRICAO"), FieldType::String, 40);
    for (const char *c : {"PERCEN", "VL_PG", "VL_DEV", "DIF_PG"})
        lista.addFieldDef(QString::fromLatin1(c), FieldType::Currency);
    lista.createDataSet();
    for (const DiferencaFuncionario &d : diferencas) {
        lista.append();
        lista.fieldByName(QStringLiteral("MATFUN")).setAsInteger(d.matFun);
        lista.fieldByName(QStringLiteral("NOME")).setAsString(d.nome);
        lista.fieldByName(QStringLiteral("DESCRICAO")).setAsString(d.descricao);
        lista.fieldByName(QStringLiteral("PERCEN")).setAsCurrency(d.percentual);
        lista.fieldByName(QStringLiteral("VL_PG")).setAsCurrency(d.valorPago);
        lista.fieldByName(QStringLiteral("VL_DEV")).setAsCurrency(d.valorDevido);
        lista.fieldByName(QStringLiteral("DIF_PG")).setAsCurrency(d.diferenca);
        lista.post();
    }
    lista.setIndexFieldNames(QStringLiteral("NOME"));
    lista.first();
}

} // namespace zuzaz
