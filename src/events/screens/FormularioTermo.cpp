#include "FormularioTermo.h"

#include "events/DocumentosRescisao.h"
#include "platform/currency/DisplayMask.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/report/FormLayout.h"
#include "platform/report/ReportBands.h"
#include "platform/report/ReportElements.h"

#include <QColor>

namespace zuzaz::termo {

using namespace report;

#define S QStringLiteral

Label *caixa(Band *band, const QString &nome, const QRectF &mm, const QString &legenda)
{
    band->addBox(nome + S("_Caixa"), mm, 0.2);
    Label *l = band->addLabel(nome + S("_Legenda"), {mm.left() + 0.8, mm.top() + 0.3, mm.width() - 1.6, 3}, legenda);
    l->setFontSize(5.5);
    Label *v = band->addLabel(nome, {mm.left() + 1, mm.top() + 3.4, mm.width() - 2, mm.height() - 3.6}, QString());
    v->setFontSize(8);
    return v;
}

void titulo(Band *band, const QString &nome, double topo, double largura, const QString &texto)
{
    Label *l = band->addLabel(nome, {0, topo, largura, 4.5}, texto, Qt::AlignCenter);
    l->setBold(true);
    l->setFontSize(7.5);
    l->setBackground(QColor(225, 225, 225));
    l->setBorders(bsAll);
}

void poeTexto(Band *band, const QString &nome, const QString &texto)
{
    if (Label *l = forma::elemento<Label>(band, nome))
        l->setCaption(texto);
}

QString texto(const QVariantMap &ficha, const char *coluna)
{
    return ficha.value(QString::fromLatin1(coluna)).toString().trimmed();
}

QString data(const QVariantMap &ficha, const char *coluna)
{
    const QDate d = ficha.value(QString::fromLatin1(coluna)).toDate();
    return d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString();
}

QString dinheiro(const QVariantMap &ficha, const char *coluna)
{
    const auto v = Currency::fromVariant(ficha.value(QString::fromLatin1(coluna)));
    return v ? report::formatMask(*v, S("#,##0.00")) : QString();
}

void criaItens(ClientDataSet &itens)
{
    itens.addFieldDef(S("TIPORDE"), FieldType::Integer);
    itens.addFieldDef(S("CAMPO"), FieldType::String, 10);
    itens.addFieldDef(S("CODRDE"), FieldType::String, 3);
    itens.addFieldDef(S("DESCRICAO"), FieldType::String, 120);
    itens.addFieldDef(S("REFERENCIA"), FieldType::String, 20);
    itens.addFieldDef(S("VALOR"), FieldType::Currency);
    itens.createDataSet();
    itens.persistentField(S("VALOR")).setDisplayFormat(S("#,##0.00"));
}

void leItens(ClientDataSet &itens, db::Connection &conexao, const ChaveRescisao &chave)
{
    itens.emptyDataSet();
    const auto r = conexao.execute(
        S("select r.tiporde, r.codrde, r.quant, r.valor, r.observacao, "
          "(select first 1 c.codres from rescisoes_campos c where c.codrde = r.codrde order by c.codigo), "
          "(select first 1 c.descricao from rescisoes_campos c where c.codrde = r.codrde order by c.codigo), "
          "(select first 1 c.tipo_pag from rescisoes_campos c where c.codrde = r.codrde order by c.codigo), "
          "t.descricao "
          "from rderes r left join tabremdesc t on t.codigo = r.codrde and t.empresa = r.empresa "
          "where r.codigo = ? and r.empresa = ? and r.viares = ? order by r.tiporde, r.codrde, r.tipolan"),
        {chave.codigo, chave.empresa, chave.via});
    for (const auto &l : r.rows) {
        itens.append();
        itens.fieldByName(S("TIPORDE")).setAsInteger(l[0].toInt());
        itens.fieldByName(S("CODRDE")).setAsString(l[1].toString().trimmed());
        itens.fieldByName(S("CAMPO")).setAsString(l[5].toString().trimmed());
        itens.fieldByName(S("DESCRICAO")).setAsString(TextoItemTermo(l[6].toString(), l[8].toString(), l[4].toString()));
        itens.fieldByName(S("REFERENCIA"))
            .setAsString(ReferenciaItemTermo(Currency::fromVariant(l[2]).value_or(Currency()), l[7].toString()));
        itens.fieldByName(S("VALOR")).setAsCurrency(Currency::fromVariant(l[3]).value_or(Currency()));
        itens.post();
    }
    itens.first();
}

void criaLinhaUnica(ClientDataSet &linha)
{
    linha.addFieldDef(S("LINHA"), FieldType::Integer);
    linha.createDataSet();
    linha.append();
    linha.fieldByName(S("LINHA")).setAsInteger(1);
    linha.post();
    linha.first();
}

#undef S

} // namespace zuzaz::termo
