#pragma once

// A termination keyed on the terminations screen as a clerk keys it: the notice given and
// indemnified on a date, the termination generated from it ("Gerar") with its cause, saved,
// and the cause's rights confirmed, valued and written. For the tests of every subsystem
// that need a termination made the clerk's way. Call through ASSERT_NO_FATAL_FAILURE.
#include "data/Dados.h"
#include "employees/RegrasPesquisa.h"
#include "employees/screens/PesquisaFunc.h"
#include "events/screens/RescisaoDireitos.h"
#include "events/screens/Rescisoes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBRadioGroup.h"
#include "support/ScriptedPrompter.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace zuzaz::test {

inline void digitaRescisao(TFR_Rescisoes &tela, TDMDados &dados, ScopedPrompter &prompter, int matFun,
                           const QDate &data, int causa)
{
    ClientDataSet &rescisao = *dados.CDS_Rescisoes;
    tela.PageControl1->setCurrentWidget(tela.TabAviso);
    // the employee chosen in the search by his code, as the clerk does: the list may still
    // hold what another screen left in it, the payroll calculation its last employee
    prompter->answerModal([matFun](QObject *form) {
        auto *pesquisa = qobject_cast<TFR_PesquisaFunc *>(form);
        if (!pesquisa)
            return int(mrCancel);
        pesquisa->RadioGroup2->setItemIndex(PesquisaCodigo);
        pesquisa->Edit1->setText(QString::number(matFun));
        pesquisa->BTSel->click();
        return pesquisa->result();
    });
    tela.BTNovAvisoClick();
    ClientDataSet &aviso = *tela.Aviso_CDS;
    ASSERT_EQ(aviso.state(), DataSetState::Insert);
    ASSERT_EQ(aviso.fieldByName(QStringLiteral("MATFUN")).asInteger(), matFun);
    aviso.fieldByName(QStringLiteral("DATA_AVISO")).setAsDate(data);
    tela.DBDATA_AVISOExit();
    aviso.fieldByName(QStringLiteral("TIPO_AVISO")).setAsString(QStringLiteral("0"));
    aviso.fieldByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("2"));
    aviso.fieldByName(QStringLiteral("IND_CUMP")).setAsString(QStringLiteral("4"));
    tela.BTSalAvisoClick();
    ASSERT_EQ(aviso.state(), DataSetState::Browse);
    tela.BTGerarClick();
    ASSERT_EQ(rescisao.state(), DataSetState::Insert);
    ASSERT_EQ(rescisao.fieldByName(QStringLiteral("SAIDA")).asDate(), data);
    rescisao.fieldByName(QStringLiteral("CODAFT")).setAsInteger(causa);
    tela.DBCODAFTExit();
    prompter->answerModal([](QObject *form) {
        auto *d = qobject_cast<TFR_RescisaoDireitos *>(form);
        if (!d)
            return int(mrCancel);
        d->BTConfirmarClick();
        d->BTCalcularClick();
        d->BTGravarClick();
        return d->gravou() ? int(mrOk) : int(mrCancel);
    });
    tela.BTSalClick();
    ASSERT_EQ(rescisao.state(), DataSetState::Browse);
    ASSERT_EQ(rescisao.fieldByName(QStringLiteral("CODIGO")).asInteger(), matFun);
    ASSERT_TRUE(tela.DireitosPendentes.isEmpty()) << prompter->messages().join(QLatin1Char('|')).toStdString();
}

} // namespace zuzaz::test
