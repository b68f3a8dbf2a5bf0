#include "PrintAvisoPrevio.h"

#include "FormularioTermo.h"

#include "data/RotinasTexto.h"
#include "events/DocumentosRescisao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"

#include <QFont>

namespace zuzaz {

using namespace report;

#define S QStringLiteral

namespace {
const double L = 190;

} // namespace

CartaAvisoBase::CartaAvisoBase(db::Connection &conexao, Tipo tipo, QObject *owner)
    : QObject(owner), m_conexao(conexao), m_tipo(tipo)
{
    Linha_CDS = new ClientDataSet(S("Linha_CDS"), this);
    termo::criaLinhaUnica(*Linha_CDS);
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setDataSource(Linha_CDS);
    RLReport1->setFont(QFont(S("Liberation Sans"), 10));

    Band *p = RLReport1->addBand(btDetail, 250, S("RLBand1"));
    m_pagina = p;
    auto rotulo = [p](const char *nome, QRectF mm, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        return p->addLabel(QString::fromLatin1(nome), mm, QString(), a);
    };
    rotulo("Empresa", {0, 0, L, 6})->setBold(true);
    rotulo("Cnpj", {0, 6, L, 5})->setFontSize(9);
    rotulo("EnderecoEmp", {0, 11, L, 5})->setFontSize(9);
    p->addHLine(S("RLDraw1"), 0, 18, L);
    Label *h = rotulo("Cabecalho", {0, 24, L, 8}, Qt::AlignCenter);
    h->setBold(true);
    h->setFontSize(13);
    rotulo("SubCabecalho", {0, 32, L, 6}, Qt::AlignCenter)->setBold(true);
    rotulo("Funcionario", {0, 46, L, 5.5});
    rotulo("Ctps", {0, 51.5, L, 5.5});
    rotulo("Admissao", {0, 57, L, 5.5});
    rotulo("Cargo", {0, 62.5, L, 5.5});
    Label *corpo = rotulo("Corpo", {0, 76, L, 40}, Qt::AlignLeft | Qt::AlignTop);
    corpo->setWordWrap(true);
    Label *extra = rotulo("Extra", {0, 118, L, 18}, Qt::AlignLeft | Qt::AlignTop);
    extra->setWordWrap(true);
    rotulo("Local", {0, 145, L, 5.5});
    p->addHLine(S("RLDraw2"), 0, 180, 85);
    p->addHLine(S("RLDraw3"), 105, 180, 85);
    rotulo("AssinaEmpregador", {0, 181, 85, 5}, Qt::AlignCenter)->setFontSize(8);
    rotulo("AssinaEmpregado", {105, 181, 85, 5}, Qt::AlignCenter)->setFontSize(8);
    rotulo("Ciente", {105, 195, 85, 5}, Qt::AlignCenter)->setFontSize(8);
}

bool CartaAvisoBase::abre(int empresa, int matFun)
{
    const QVariantMap f = LeFichaAviso(m_conexao, empresa, matFun);
    if (f.isEmpty())
        return false;
    using termo::texto;
    Band *c = m_pagina;
    auto poe = [c](const char *nome, const QString &v) { termo::poeTexto(c, QString::fromLatin1(nome), v); };
    const QString aviso = termo::data(f, "DATA_AVISO");
    const QString saida = termo::data(f, "DATA_SAIDA");
    const QString dias = StrZero(f.value(S("DIAS_AVISO")).toInt(), 2);
    const QString codigo = QString::number(matFun) + S(" - ");
    const bool doEmpregado = m_tipo == IndenizadoEmpregado || m_tipo == TrabalhadoEmpregado;

    poe("Empresa", texto(f, "E_NOME"));
    poe("Cnpj", S("CNPJ: ") + texto(f, "E_CNPJ"));
    poe("EnderecoEmp", texto(f, "E_ENDERECO") + S(" - ") + texto(f, "E_BAIRRO") + S(" - ") + texto(f, "E_CIDADE") + S("/") +
                           texto(f, "E_UF"));
    poe("Funcionario", S("Empregado(a)..: ") + (doEmpregado ? codigo : QString()) + texto(f, "F_NOME"));
    poe("Ctps", S("CTPS..............: ") + texto(f, "F_CTPS") + S("   Série: ") + texto(f, "F_SERIE"));
    poe("Admissao", S("Admissão........: ") + termo::data(f, "F_ADMISSAO") + S("      Data do Aviso: ") + aviso);
    poe("Cargo", S("Cargo.............: ") + texto(f, "NOMECARGO"));
    poe("AssinaEmpregador", texto(f, "E_NOME"));
    poe("AssinaEmpregado", texto(f, "F_NOME"));
    poe("Local", texto(f, "E_CIDADE") + S(", ") + aviso);
    // the party that receives the letter dates it under its own signature
    poe("Ciente", doEmpregado ? S("Recebido em ____/____/________") : S("Ciente em ____/____/________"));
    if (Label *ciente = forma::elemento<Label>(c, S("Ciente")))
        ciente->setGeometry(doEmpregado ? 0 : 105, 195, 85, 5);

    QString cab, sub, corpo, extra;
    switch (m_tipo) {
    case IndenizadoEmpregador:
        cab = S("AVISO PRÉVIO - INDENIZADO");
        sub = S("Empregador para Empregado");
        corpo = S("Nos Termos do art 487 a 491 da CLT, comunicamos que descidimos rescidir seu contrato de trabalho a "
                  "partir ") + aviso +
                S(", ficando V.Sa. dispensado(a) do cumprimento do aviso prévio, que lhe será pago em forma de indenização.");
        break;
    case IndenizadoEmpregado:
        cab = S("AVISO PRÉVIO - INDENIZADO");
        sub = S("Empregado para Empregador");
        corpo = S("Venho por meio desta, solicitar a rescisão do meu Contrato de Trabalho com essa Empresa/Entidade, "
                  "pois por motivos particulares não poderei cumprir o aviso prévio, autorizando o desconto do seu valor "
                  "nas verbas rescisórias, a partir de ") + aviso + S(".");
        break;
    case TrabalhadoEmpregado:
        cab = S("AVISO PRÉVIO - TRABALHADO");
        sub = S("Empregado para Empregador");
        corpo = S("O Empregado acima solicita ser dispensado ao fim de ") + dias +
                S(" dias , a contar do dia seguinte a esta notificação, cumprindo o aviso prévio trabalhado.");
        extra = S("Dias de aviso: ") + dias + S("      Último dia trabalhado: ") + saida;
        break;
    case TrabalhadoEmpregador:
        cab = S("AVISO PRÉVIO - TRABALHADO");
        sub = S("Empregador para Empregado");
        corpo = S("O empregado acima fica notificado de que será dispensado ao fim de ") + dias +
                S(" dias,  a contar do dia seguinte a esta notificação, devendo trabalhar até ") + saida + S(".");
        extra = FraseReducaoAviso(texto(f, "REDUCAO"), f.value(S("DIAS_ANTES")).toInt()) + S(".\nDias de aviso: ") +
                dias + S("      Último dia trabalhado: ") + saida;
        break;
    case TerminoExperiencia:
        cab = S("COMUNICADO DE TÉRMINO DE CONTRATO");
        sub = S("Contrato de Experiência");
        corpo = S("Comunicamos que seu contrato de experiência termina nesta data. Compareça ao departamento de pessoal "
                  "para receber as verbas da rescisão.");
        break;
    }
    poe("Cabecalho", cab);
    poe("SubCabecalho", sub);
    poe("Corpo", corpo);
    poe("Extra", extra);
    return true;
}

TFR_PrintAviso::TFR_PrintAviso(db::Connection &conexao, QObject *owner)
    : CartaAvisoBase(conexao, IndenizadoEmpregador, owner)
{
    setObjectName(S("FR_PrintAviso"));
    RLReport1->setTitle(S("TOLV - Aviso Prévio"));
}
TFR_PrintAvso1::TFR_PrintAvso1(db::Connection &conexao, QObject *owner)
    : CartaAvisoBase(conexao, IndenizadoEmpregado, owner)
{
    setObjectName(S("FR_PrintAvso1"));
    RLReport1->setTitle(S("TOLV - Aviso Prèvio "));
}
TFR_PrintAviso2::TFR_PrintAviso2(db::Connection &conexao, QObject *owner)
    : CartaAvisoBase(conexao, TrabalhadoEmpregado, owner)
{
    setObjectName(S("FR_PrintAviso2"));
    RLReport1->setTitle(S("TOLV - Aviso Prévio"));
}
TFR_PrintAviso3::TFR_PrintAviso3(db::Connection &conexao, QObject *owner)
    : CartaAvisoBase(conexao, TrabalhadoEmpregador, owner)
{
    setObjectName(S("FR_PrintAviso3"));
    RLReport1->setTitle(S("TOLV - Aviso Prévio"));
}
TFR_PrintComTerCont::TFR_PrintComTerCont(db::Connection &conexao, QObject *owner)
    : CartaAvisoBase(conexao, TerminoExperiencia, owner)
{
    setObjectName(S("FR_PrintComTerCont"));
    RLReport1->setTitle(S("TOLV - Comunicado Término Contrato"));
}

#undef S

} // namespace zuzaz
