#include "PrintPonto.h"

#include "payroll/ControlePonto.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;

namespace {

#define S QStringLiteral

QString hora(ReportSource *src, const char *campo)
{
    const QTime t = src->value(QString::fromLatin1(campo)).toTime();
    return t.isValid() ? t.toString(S("HH:mm")) : QString();
}

} // namespace

TFR_PrintPonto::TFR_PrintPonto(ClientDataSet *dias, ClientDataSet *empresa, QObject *owner)
    : QObject(owner)
{
    setObjectName(S("FR_PrintPonto"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("TOLV - Rel Pronto"));
    RLReport1->setDataSource(dias);
    RLReport1->setPageSetup(PageSetup::a4());
    ReportSource *src = RLReport1->source(dias);

    StandardHeaderOptions opcoes;
    opcoes.title = S("Controle de Ponto");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.lastPageNumber = true;
    opcoes.captionHeight = 0;
    RLLabelPeriodo = addStandardPageHeader(*RLReport1, opcoes).reference1;

    Group *funcionario = RLReport1->addGroup(S("MATFUN"), S("RLGroup1"));
    Band *dados = funcionario->addBand(btHeader, 24, S("RLBand2"));
    dados->setFont(S("Arial"), 8);
    const struct {
        const char *nome;
        double left, top, width;
        const char *texto;
    } rotulos[] = {
        {"RLLabel1", 0, 1, 22, "MATRICULA"}, {"RLLabel2", 24, 1, 100, "NOME "},   {"RLLabel3", 126, 1, 64, "FUNÇÃO"},
        {"RLLabel4", 0, 9, 40, "CTPS"},      {"RLLabel5", 42, 9, 40, "CPF"},      {"RLLabel6", 84, 9, 80, "JORNADA"},
    };
    for (const auto &r : rotulos) {
        Label *l = dados->addLabel(QLatin1String(r.nome), {r.left, r.top, r.width, 4}, QString::fromUtf8(r.texto));
        l->setFont(S("Arial"), 7, true);
    }
    dados->addDBText(S("RLDBText1"), {0, 5, 22, 4}, src, S("MATFUN"));
    dados->addDBText(S("RLDBText2"), {24, 5, 100, 4}, src, S("NOME"));
    dados->addDBText(S("RLDBText3"), {126, 5, 64, 4}, src, S("NOMECARGO"));
    DBText *ctps = dados->addDBText(S("RLDBText4"), {0, 13, 40, 4}, src, S("CTPS"));
    ctps->setBeforePrint([src](Element *, QString &text, bool &) {
        text = src->value(S("CTPS")).toString().trimmed() + S(" / ") + src->value(S("SERIE")).toString().trimmed();
    });
    dados->addDBText(S("RLDBText5"), {42, 13, 40, 4}, src, S("CPF"));
    DBText *jornada = dados->addDBText(S("RLDBText6"), {84, 13, 100, 4}, src, S("ENTRADA01"));
    jornada->setBeforePrint([src](Element *, QString &text, bool &) {
        text = hora(src, "ENTRADA01") + S("-") + hora(src, "SAIDA01") + S("/") + hora(src, "ENTRADA02") + S("-") +
               hora(src, "SAIDA02");
    });
    const struct {
        const char *nome;
        double left, width;
        const char *titulo;
    } colunas[] = {
        {"RLLabel7", 0, 16, "DIA"},        {"RLLabel8", 17, 16, "ENTRADA"}, {"RLLabel9", 34, 26, "INTERVALO"},
        {"RLLabel10", 61, 16, "SAÍDA"},    {"RLLabel11", 78, 18, "HS TRAB."}, {"RLLabel12", 97, 16, "EXTRAS"},
        {"RLLabel13", 114, 12, "FALTA"},   {"RLLabel14", 127, 63, "OBSERVAÇÕES"},
    };
    for (const auto &c : colunas) {
        Label *l = dados->addLabel(QLatin1String(c.nome), {c.left, 19, c.width, 4}, QString::fromUtf8(c.titulo));
        l->setFont(S("Arial"), 7, true);
    }
    dados->addHLine(S("RLDraw1"), 0, 23.5, 190);

    Band *dia = funcionario->addBand(btDetail, 5, S("RLBand3"));
    dia->setFont(S("Arial"), 8);
    auto celula = [&](const char *nome, double left, double width, const char *campo,
                      std::function<QString()> texto, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        DBText *t = dia->addDBText(QLatin1String(nome), {left, 0.5, width, 4}, src, QString::fromLatin1(campo), a);
        t->setBeforePrint([texto](Element *, QString &text, bool &) { text = texto(); });
    };
    celula("RLDBText7", 0, 16, "DATA", [src] {
        return src->value(S("DATA")).toDate().toString(S("dd")) + S(" ") + src->value(S("DIASEM")).toString().trimmed();
    });
    celula("RLDBText8", 17, 16, "HORA_ENTM", [src] { return hora(src, "HORA_ENTM"); });
    celula("RLDBText9", 34, 26, "HORA_SAIM", [src] {
        const QString a = hora(src, "HORA_SAIM"), b = hora(src, "HORA_ENTT");
        return b.isEmpty() ? a : a + S(" - ") + b;
    });
    celula("RLDBText10", 61, 16, "HORA_SAIT", [src] { return hora(src, "HORA_SAIT"); });
    celula("RLDBText11", 78, 18, "TOTHS_TRAB",
           [src] { return HorasMinutos(src->value(S("TOTHS_TRAB")).toInt()); });
    celula("RLDBText12", 97, 16, "EXTRAS_DIA", [src] {
        const int m = src->value(S("EXTRAS_DIA")).toInt();
        return m > 0 ? HorasMinutos(m) : QString();
    });
    celula("RLDBText13", 114, 12, "FALTAS", [src] {
        const Currency f = Currency::fromVariant(src->value(S("FALTAS"))).value_or(Currency());
        return f.isZero() ? QString() : f.toBrazilian(2);
    }, Qt::AlignRight | Qt::AlignVCenter);
    celula("RLDBText14", 128, 62, "OBSERVACOES", [src] { return src->value(S("OBSERVACOES")).toString().trimmed(); });
    dia->addHLine(S("RLDraw2"), 0, 4.8, 190);

    Band *fim = funcionario->addBand(btSummary, 22, S("RLBand4"));
    fim->setFont(S("Arial"), 8);
    fim->addHLine(S("RLDraw3"), 10, 16, 80);
    fim->addLabel(S("RLLabel15"), {10, 17, 80, 4}, S("Assinatura do Funcionário"));
    fim->addHLine(S("RLDraw4"), 105, 16, 80);
    fim->addLabel(S("RLLabel16"), {105, 17, 80, 4}, S("Assinatura do Responsável"));
}

} // namespace zuzaz
