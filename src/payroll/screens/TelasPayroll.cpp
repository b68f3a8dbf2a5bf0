#include "TelasPayroll.h"

#include "CalcMedias.h"
#include "CalcZuzaz.h"
#include "CntAfastamentos.h"
#include "ExtraInd.h"
#include "Frequencia.h"
#include "GerarRDE.h"
#include "LancRde.h"
#include "Horarios.h"
#include "PrintMediasRescisao.h"
#include "ProgFerias.h"

#include "data/Dados.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"

#include "platform/widgets/ScreenRegistry.h"

#include <QPushButton>

#include "platform/report/Report.h"

namespace zuzaz {

void registraTelasPayroll()
{
    registerScreenOnce(QStringLiteral("TFR_Horarios"), [](QWidget *p) -> QDialog * { return new TFR_Horarios(p); });
    registerScreenOnce(QStringLiteral("TFR_CalcZuzaz"),
                       [](QWidget *p) -> QDialog * { return new TFR_CalcZuzaz(*DMDados, *FuncCalc_DM, p); });
    registerScreenOnce(QStringLiteral("TFR_Frequencia"),
                       [](QWidget *p) -> QDialog * { return new TFR_Frequencia(*DMDados, p); });
    registerScreenOnce(QStringLiteral("TFR_CntAfastamentos"),
                       [](QWidget *p) -> QDialog * { return new TFR_CntAfastamentos(*DMDados, p); });
    registerScreenOnce(QStringLiteral("TFR_LancRde"),
                       [](QWidget *p) -> QDialog * { return new TFR_LancRde(*DMDados, *FuncCalc_DM, p); });
    registerScreenOnce(QStringLiteral("TFR_GerarRDE"),
                       [](QWidget *p) -> QDialog * { return new TFR_GerarRDE(*DMDados, p); });
    // the current employee of the shared employee dataset (the termination screen's)
    registerScreenOnce(QStringLiteral("TFR_ExtraInd"), [](QWidget *p) -> QDialog * {
        ClientDataSet &f = *DMDados->CDS_Funcionarios;
        const bool ha = f.active() && !f.isEmpty();
        return new TFR_ExtraInd(*DMDados, ha ? int(f.fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0,
                                ha ? f.fieldByName(QStringLiteral("NOME")).asString().trimmed() : QString(), p);
    });
    registerScreenOnce(QStringLiteral("TFR_ProgFerias"),
                       [](QWidget *p) -> QDialog * { return new TFR_ProgFerias(DMDados->TOLV.connection(), p); });
    // The averages extract of an employee's period: MATFUN, EMPRESA, DATAINI, DATAFIM, PARA.
    registerActionOnce(QStringLiteral("TFR_PrintMediasRescisao"), [](QWidget *, const QVariantMap &a) -> QVariant {
        TFR_PrintMediasRescisao impressao(DMDados->TOLV.connection());
        PeriodoMedia p;
        p.matFun = a.value(QStringLiteral("MATFUN")).toInt();
        p.empresa = a.value(QStringLiteral("EMPRESA")).toInt();
        p.inicio = a.value(QStringLiteral("DATAINI")).toDate();
        p.fim = a.value(QStringLiteral("DATAFIM")).toDate();
        p.para = FinalidadeMedia(a.value(QStringLiteral("PARA")).toInt());
        impressao.abre(p);
        return impressao.RLReport1->preview();
    });
    // The averages of an employee's period: MATFUN, EMPRESA, DATAINI, DATAFIM, PARA (0
    // termination, 1 vacation, 2 13th salary), LIBERADO, FIMAQU, GRAVA ("Salvar e Gravar" shown). True when closed with
    // "Salvar e Gravar".
    registerActionOnce(QStringLiteral("TFR_CalcMedias"), [](QWidget *caller, const QVariantMap &a) -> QVariant {
        TFR_CalcMedias tela(DMDados->TOLV.connection(), caller);
        PeriodoMedia p;
        p.matFun = a.value(QStringLiteral("MATFUN")).toInt();
        p.empresa = a.value(QStringLiteral("EMPRESA")).toInt();
        p.inicio = a.value(QStringLiteral("DATAINI")).toDate();
        p.fim = a.value(QStringLiteral("DATAFIM")).toDate();
        p.para = FinalidadeMedia(a.value(QStringLiteral("PARA")).toInt());
        p.fimAquisitivo = a.value(QStringLiteral("FIMAQU")).toDate();
        tela.prepara(p, a.value(QStringLiteral("LIBERADO")).toBool());
        tela.BTGrava->setVisible(a.value(QStringLiteral("GRAVA"), true).toBool());
        return tela.exec() == QDialog::Accepted;
    });
}

} // namespace zuzaz
