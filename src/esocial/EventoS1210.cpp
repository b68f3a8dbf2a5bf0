#include "EventoS1210.h"

#include "CamposEvento.h"
#include "EventoS1010.h"
#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

QString perApurS1210(const EventoS1210 &ev)
{
    if (ev.dtPgto.isValid())
        return ev.dtPgto.toString(QStringLiteral("yyyy-MM"));
    const QString mes = ev.mesAno.left(2) >= QLatin1String("13") ? QStringLiteral("12") : ev.mesAno.left(2);
    return ev.mesAno.mid(2, 4) + QLatin1Char('-') + mes;
}

QString perRefS1210(const EventoS1210 &ev)
{
    if (ev.tipo == TipoPagamentoS1210::Rescisao)
        return ev.mesAno.mid(2, 4) + QLatin1Char('-') + ev.mesAno.left(2);
    return perApurS1200(ev.mesAno);
}

QString codigoReceitaS1210(const QString &codCateg)
{
    const QString c = codCateg.trimmed();
    return !c.isEmpty() && c.at(0) >= QLatin1Char('7') ? QStringLiteral("058806") : QStringLiteral("056107");
}

QString tipoRendimentoS1210(const EventoS1210 &ev)
{
    if (ev.tipo == TipoPagamentoS1210::Ferias)
        return QStringLiteral("13");
    if (ev.tipo == TipoPagamentoS1210::Folha && ev.mesAno.left(2) >= QLatin1String("13"))
        return QStringLiteral("12");
    return QStringLiteral("11");
}

namespace {

// The dependants' deduction goes only with a deduction amount to declare (leiaute S-1.3,
// dedDepen/vlrDedDep: greater than zero).
bool declaraDependentes(const EventoS1210 &ev)
{
    return !ev.dependentesIR.isEmpty() && ev.vrDedDep > Currency();
}

// Leiaute S-1.3, S-1210 infoPgto/tpPgto: 2 a termination's (S-2299), 4 a servant's
// remuneration in a regime of his own (S-1202), 1 a remuneration's (S-1200).
QString tipoDoPagamento(const InfoPgtoS1210 &p)
{
    if (p.rescisao)
        return QStringLiteral("2");
    return p.remuneracaoRPPS ? QStringLiteral("4") : QStringLiteral("1");
}

QString semDemonstrativo(const EventoS1210 &ev, bool remuneracaoRPPS)
{
    if (ev.tipo == TipoPagamentoS1210::Rescisao)
        return QStringLiteral("o desligamento (S-2299) ainda não foi enviado: falta o demonstrativo (ideDmDev)");
    return remuneracaoRPPS
        ? QStringLiteral("a remuneração (S-1202) ainda não foi enviada: falta o demonstrativo (ideDmDev)")
        : QStringLiteral("a remuneração (S-1200) ainda não foi enviada: falta o demonstrativo (ideDmDev)");
}

} // namespace

QString faltaS1210(const EventoS1210 &ev)
{
    if (ev.cpfBenef.trimmed().isEmpty())
        return QStringLiteral("CPF do funcionário não informado (cpfBenef)");
    if (declaraDependentes(ev))
        for (const DependenteIRS1210 &d : ev.dependentesIR)
            if (d.cpf.trimmed().isEmpty())
                return QStringLiteral("CPF do dependente ") + d.nome + QStringLiteral(" não informado (cpfDep)");
    if (ev.temPlano) {
        if (ev.plano.cnpjOper.trimmed().isEmpty())
            return QStringLiteral("CNPJ da operadora do plano de saúde não informado (cnpjOper)");
        for (const DependenteSaudeS1210 &d : ev.plano.dependentes)
            if (d.cpf.trimmed().isEmpty())
                return QStringLiteral("CPF do dependente ") + d.nome
                    + QStringLiteral(" do plano de saúde não informado (cpfDep)");
    }
    // ideEmpregador/nrInsc, cpfBenef, cpfDep and cnpjOper (TS_cnpj, TS_cpf): eSocial refuses
    // wrong check digits and numbers of one repeated digit.
    QStringList documentos;
    confereDocumento(documentos, ev.cnpj, Documento::CNPJ, QStringLiteral("CNPJ da empresa"));
    confereDocumento(documentos, ev.cpfBenef, Documento::CPF, QStringLiteral("CPF do funcionário"));
    if (declaraDependentes(ev))
        for (const DependenteIRS1210 &d : ev.dependentesIR)
            confereDocumento(documentos, d.cpf, Documento::CPF, QStringLiteral("CPF do dependente ") + d.nome);
    if (ev.temPlano) {
        confereDocumento(documentos, ev.plano.cnpjOper, Documento::CNPJ,
                         QStringLiteral("CNPJ da operadora do plano de saúde"));
        for (const DependenteSaudeS1210 &d : ev.plano.dependentes)
            confereDocumento(documentos, d.cpf, Documento::CPF, QStringLiteral("CPF do dependente ") + d.nome);
    }
    if (!documentos.isEmpty())
        return documentos.join(QStringLiteral(", "));
    if (!ev.dtPgto.isValid())
        return QStringLiteral("data do pagamento não informada (dtPgto)");
    if (ev.vinculos.isEmpty())
        return ev.ideDmDev.trimmed().isEmpty() ? semDemonstrativo(ev, ev.remuneracaoRPPS) : QString();
    // Leiaute S-1.3, S-1210: each payment's dtPgto within perApur; infoPgto keyed by tpPgto,
    // perRef and ideDmDev (the links' payments share the period, so their statements differ).
    const QString perApur = perApurS1210(ev);
    for (qsizetype i = 0; i < ev.vinculos.size(); ++i) {
        const InfoPgtoS1210 &p = ev.vinculos.at(i);
        const QString quem = QStringLiteral("funcionário ") + QString::number(p.matFun)
            + (p.empresa != 0 ? QStringLiteral(" (empresa %1)").arg(p.empresa) : QString()) + QStringLiteral(": ");
        if (!p.dtPgto.isValid())
            return quem + QStringLiteral("data do pagamento não informada (dtPgto)");
        if (p.ideDmDev.trimmed().isEmpty()) {
            EventoS1210 doPagamento;
            doPagamento.tipo = p.rescisao ? TipoPagamentoS1210::Rescisao : ev.tipo;
            return quem + semDemonstrativo(doPagamento, p.remuneracaoRPPS);
        }
        if (p.dtPgto.toString(QStringLiteral("yyyy-MM")) != perApur)
            return quem + QStringLiteral("data do pagamento ") + data(p.dtPgto)
                + QStringLiteral(" fora do mês dos pagamentos dos outros vínculos do CPF (perApur ") + perApur
                + QStringLiteral(")");
        for (qsizetype j = 0; j < i; ++j) {
            const InfoPgtoS1210 &o = ev.vinculos.at(j);
            if (tipoDoPagamento(o) == tipoDoPagamento(p) && o.ideDmDev.trimmed() == p.ideDmDev.trimmed())
                return QStringLiteral("funcionários ") + QString::number(o.matFun) + QStringLiteral(" e ")
                    + QString::number(p.matFun) + QStringLiteral(", do mesmo CPF: o mesmo demonstrativo (ideDmDev ")
                    + p.ideDmDev.trimmed() + QStringLiteral(") nos dois vínculos");
        }
    }
    return QString();
}

QList<InfoPgtoS1210> pagamentosS1210(const EventoS1210 &ev)
{
    if (!ev.vinculos.isEmpty())
        return ev.vinculos;
    InfoPgtoS1210 p{0, ev.dtPgto, ev.remuneracaoRPPS, ev.ideDmDev, ev.vrLiq};
    p.rescisao = ev.tipo == TipoPagamentoS1210::Rescisao;
    return {p};
}

Currency liquidoFeriasS1210(Currency liqu01, Currency liqu02, Currency irrf01, Currency irrf02)
{
    return liqu01 + liqu02 + irrf01 + irrf02;
}

void gravaS1210(ArquivoEvento &a, const EventoS1210 &ev)
{
    // Leiaute S-1.3 (evtPgtos): the payment names the statement (ideDmDev) of the S-1200
    // (tpPgto 1: payroll and vacation, whose items the remuneration declares), of the S-1202
    // (tpPgto 4: the same of a servant in a regime of his own) or of the S-2299 (tpPgto 2).
    // The income tax withheld is declared by the rubrics of those events.

    a.secao(QStringLiteral("evtPgtos"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), QString::number(ev.indRetif));
    a.chave(QStringLiteral("nrRecibo"), QString());
    a.chave(QStringLiteral("perApur"), perApurS1210(ev));
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), ev.cnpj);
    a.separador();
    a.secao(QStringLiteral("ideBenef"));
    a.chave(QStringLiteral("cpfBenef"), ev.cpfBenef);
    a.separador();
    // Manual de Orientação do eSocial, S-1210: one event per beneficiary and period, so a
    // worker with two links in the company has the statement of each paid here, one infoPgto
    // each (leiaute S-1.3: infoPgto 0-999).
    const QList<InfoPgtoS1210> pagamentos = pagamentosS1210(ev);
    for (qsizetype i = 0; i < pagamentos.size(); ++i) {
        const InfoPgtoS1210 &p = pagamentos.at(i);
        if (i > 0)
            a.separador();
        a.secao(QStringLiteral("infoPgto") + StrZero(i + 1, 2));
        a.chave(QStringLiteral("dtPgto"), data(p.dtPgto));
        a.chave(QStringLiteral("tpPgto"), tipoDoPagamento(p));
        a.chave(QStringLiteral("perRef"), p.perRef.isEmpty() ? perRefS1210(ev) : p.perRef);
        a.chave(QStringLiteral("ideDmDev"), p.ideDmDev);
        a.chave(QStringLiteral("vrLiq"), valorS1200(p.vrLiq));
    }

    // Leiaute S-1.3 (since S-1.2): the dependants' deduction and the collective health plan
    // are declared in the payment's income tax complement (ideBenef/infoIRComplem), no longer
    // in the remuneration or the termination.
    const bool dependentes = declaraDependentes(ev);
    if (!dependentes && !ev.temPlano)
        return;
    a.separador();
    a.secao(QStringLiteral("infoIRComplem"));
    if (dependentes) {
        a.separador();
        a.secao(QStringLiteral("infoIRCR01"));
        a.chave(QStringLiteral("tpCR"), ev.tpCR.isEmpty() ? codigoReceitaS1210(ev.codCateg) : ev.tpCR);
        int n = 0;
        for (const DependenteIRS1210 &d : ev.dependentesIR) {
            a.separador();
            a.secao(QStringLiteral("dedDepen01") + StrZero(++n, 3));
            a.chave(QStringLiteral("tpRend"), tipoRendimentoS1210(ev));
            a.chave(QStringLiteral("cpfDep"), d.cpf);
            a.chave(QStringLiteral("vlrDedDep"), valorS1200(ev.vrDedDep));
        }
    }
    if (ev.temPlano) {
        a.separador();
        a.secao(QStringLiteral("planSaude01"));
        a.chave(QStringLiteral("cnpjOper"), ev.plano.cnpjOper);
        if (!ev.plano.regANS.trimmed().isEmpty())
            a.chave(QStringLiteral("regANS"), ev.plano.regANS);
        a.chave(QStringLiteral("vlrSaudeTit"), valorS1200(ev.plano.vlrSaudeTit));
        int n = 0;
        for (const DependenteSaudeS1210 &d : ev.plano.dependentes) {
            a.separador();
            a.secao(QStringLiteral("infoDepSau01") + StrZero(++n, 2));
            a.chave(QStringLiteral("cpfDep"), d.cpf);
            a.chave(QStringLiteral("vlrSaudeDep"), valorS1200(d.valor));
        }
    }
}

} // namespace zuzaz
