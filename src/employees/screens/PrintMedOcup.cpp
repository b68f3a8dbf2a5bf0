#include "PrintMedOcup.h"

#include "ImpressoFuncionario.h"

#include "employees/ImpressosFuncionario.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;
using namespace report::forma;

TFR_PrintMedOcup::TFR_PrintMedOcup(db::Connection &conexao, QObject *owner)
    : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintMedOcup"));
    Lista_CDS = new ClientDataSet(QStringLiteral("Lista_CDS"), this);
    Lista_CDS->setConnection(&conexao);
    Lista_CDS->setCommandText(ConsultaMedOcup());
    Empresa_CDS = consultaEmpresa(this, conexao);

    const QString titulo = QStringLiteral("Relatório de Funcionários para Controle Médicina Ocupacional");
    RLReport1 = novoRelatorio(this, titulo, Lista_CDS, 8, true);
    ReportSource *src = RLReport1->source(Lista_CDS);

    StandardPageHeader cab = cabecalhoPadrao(*RLReport1, Empresa_CDS, titulo, 5);
    cab.addCaption(QStringLiteral("RLLabel2"), 0, 14, QStringLiteral("CÓDIGO"));
    cab.addCaption(QStringLiteral("RLLabel3"), 14, 70, QStringLiteral("NOME"));
    cab.addCaption(QStringLiteral("RLLabel4"), 84, 55, QStringLiteral("FUNÇÃO"));
    cab.addCaption(QStringLiteral("RLLabel5"), 139, 20, QStringLiteral("ADMISSÃO"));
    cab.addCaption(QStringLiteral("RLLabel6"), 159, 24, QStringLiteral("RG"));
    cab.addCaption(QStringLiteral("RLLabel7"), 183, 24, QStringLiteral("CPF"));
    cab.addCaption(QStringLiteral("RLLabel8"), 207, 24, QStringLiteral("PIS"));
    cab.addCaption(QStringLiteral("RLLabel9"), 231, 26, QStringLiteral("E. CIVIL"));
    cab.addCaption(QStringLiteral("RLLabel10"), 257, 20, QStringLiteral("JORNADA"), Qt::AlignRight | Qt::AlignVCenter);

    Group *setor = RLReport1->addGroup(QStringLiteral("SETOR"), QStringLiteral("RLGroup1"));
    Band *cabSetor = setor->addBand(btHeader, 6, QStringLiteral("RLBand2"));
    poe(cabSetor, src, {
        campo("RLDBText1", {0, 1, 22, 4.5}, "SETOR", Esq, 8.5, true),
        campo("RLDBText2", {22, 1, 200, 4.5}, "NOMESETOR", Esq, 8.5, true),
    });
    // a sector missing from the company's list shows its code
    elemento<DBText>(cabSetor, QStringLiteral("RLDBText2"))->setBeforePrint([src](Element *, QString &t, bool &) {
        if (t.trimmed().isEmpty())
            t = src->value(QStringLiteral("SETOR")).toString();
    });
    poe(setor->addBand(btDetail, 4.5, QStringLiteral("RLBand3")), src, {
        campo("RLDBText3", {0, 0, 14, 4.5}, "CODIGO"),
        campo("RLDBText4", {14, 0, 70, 4.5}, "NOME"),
        campo("RLDBText5", {84, 0, 55, 4.5}, "NOMECARGO"),
        campo("RLDBText6", {139, 0, 20, 4.5}, "ADMISSAO"),
        campo("RLDBText7", {159, 0, 24, 4.5}, "RG"),
        campo("RLDBText8", {183, 0, 24, 4.5}, "CPF"),
        campo("RLDBText9", {207, 0, 24, 4.5}, "PIS"),
        campo("RLDBText10", {231, 0, 26, 4.5}, "ESTCIVIL"),
        campo("RLDBText11", {257, 0, 20, 4.5}, "JORNADA", Dir),
    });
}

void TFR_PrintMedOcup::abre(int empresa, int tabelaSalarios)
{
    Empresa_CDS->close();
    Empresa_CDS->paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
    Empresa_CDS->open();
    Lista_CDS->close();
    Lista_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    Lista_CDS->paramByName(QStringLiteral("wtab")).setAsInteger(tabelaSalarios);
    Lista_CDS->setIndexFieldNames(QStringLiteral("SETOR;NOME"));
    Lista_CDS->open();
}

} // namespace zuzaz
