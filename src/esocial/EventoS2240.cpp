#include "EventoS2240.h"

#include "CamposEvento.h"
#include "data/AgenteNocivo.h"
#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"

#include <QRegularExpression>

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

void opcional(ArquivoEvento &a, const char *chave, const QString &valor)
{
    if (!valor.isEmpty())
        a.chave(QString::fromLatin1(chave), valor);
}

bool soDigitos(const QString &s, int tamanho)
{
    return s.size() == tamanho && SoDigitos(s) == s;
}

// Leiaute S-1.3, S-2240 dtFimCondicao: "preenchimento obrigatório e exclusivo para
// trabalhador avulso" (category 2XX); for any other worker a new condition is declared by
// a new event.
bool avulso(const CondicaoS2240 &c)
{
    return c.codCateg.startsWith(QLatin1Char('2'));
}

// Leiaute S-1.3, S-2240 agNoc/dscAgNoc: required for the generic codes of table 24 (the
// agents named by their description).
bool exigeDescricao(const QString &codigo)
{
    static const QStringList codigos = {
        QStringLiteral("01.01.001"), QStringLiteral("01.02.001"), QStringLiteral("01.03.001"),
        QStringLiteral("01.04.001"), QStringLiteral("01.05.001"), QStringLiteral("01.06.001"),
        QStringLiteral("01.07.001"), QStringLiteral("01.08.001"), QStringLiteral("01.09.001"),
        QStringLiteral("01.10.001"), QStringLiteral("01.12.001"), QStringLiteral("01.13.001"),
        QStringLiteral("01.14.001"), QStringLiteral("01.15.001"), QStringLiteral("01.16.001"),
        QStringLiteral("01.17.001"), QStringLiteral("01.18.001"), QStringLiteral("05.01.001")};
    return codigos.contains(codigo);
}

// Leiaute S-1.3, S-2240 agNoc/limTol: required of a quantitative assessment of these agents.
bool exigeLimite(const QString &codigo)
{
    return codigo == QLatin1String("01.18.001") || codigo == QLatin1String("02.01.014");
}

bool temAgenteNocivo(const CondicaoS2240 &c)
{
    for (const AgenteS2240 &g : c.agentes)
        if (g.codAgNoc != AgenteAusente)
            return true;
    return c.agentes.isEmpty();
}

// The activities of the period: the environments' descriptions, each once, in order.
QString atividades(const CondicaoS2240 &c)
{
    QStringList l;
    for (const AmbienteS2240 &a : c.ambientes)
        if (!a.dscAtivDes.isEmpty() && !l.contains(a.dscAtivDes))
            l << a.dscAtivDes;
    return l.join(QStringLiteral("; "));
}

// A tick of the screen: "S" when ticked, "N" otherwise (also never touched).
QString simNao(const QString &v)
{
    return v == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
}

// Leiaute S-1.3, S-2240 agNoc/nrProcJud: optional when the condition began before this day.
const QDate InicioProcessoJudicialExigido(2024, 1, 22);

const char *const RequisitosEpi[6] = {"medProtecao", "condFuncto", "usoInint", "przValid", "periodicTroca",
                                      "higienizacao"};

} // namespace

QStringList faltasS2240(const CondicaoS2240 &c)
{
    QStringList f;
    const auto exige = [&f](const QString &valor, const QString &legenda) {
        if (valor.isEmpty())
            f << legenda;
    };
    faltasDocumentosTrabalhador(f, c.cnpj, c.cpf);
    exige(c.matricula, QStringLiteral("Matrícula eSocial do funcionário"));
    if (!c.dtIniCondicao.isValid())
        f << QStringLiteral("19-Data");
    if (avulso(c) && !c.dtFimCondicao.isValid())
        f << QStringLiteral("Dt. Baixa");

    // Leiaute S-1.3, S-2240 infoAmb (1 to 9; more than one only for a casual worker).
    if (c.ambientes.isEmpty())
        f << QStringLiteral("ao menos um ambiente em \"Ambientes do Período\"");
    else if (c.ambientes.size() > 1 && !avulso(c))
        f << QStringLiteral("um só ambiente em \"Ambientes do Período\" (mais de um só para trabalhador avulso)");
    for (int i = 0; i < c.ambientes.size(); ++i) {
        const AmbienteS2240 &a = c.ambientes[i];
        const QString qual = QStringLiteral(" (ambiente %1)").arg(i + 1);
        exige(a.dscSetor, QStringLiteral("Nome do Ambiente") + qual);
        exige(a.localAmb, QStringLiteral("Local do Ambiente") + qual);
        exige(a.tpInsc, QStringLiteral("Tipo de Inscrição") + qual);
        // CNPJ and CAEPF have 14 digits, CNO 12; a CNPJ its check digits.
        const bool valida = a.tpInsc == QLatin1String("4")   ? soDigitos(a.nrInsc, 12)
                            : a.tpInsc == QLatin1String("1") ? soDigitos(a.nrInsc, 14)
                                                                   && DigitoCPF(a.nrInsc, DocumentoCNPJ)
                                                             : soDigitos(a.nrInsc, 14);
        if (a.nrInsc.isEmpty())
            f << QStringLiteral("Inscrição do Ambiente") + qual;
        else if (!valida)
            f << QStringLiteral("Inscrição do Ambiente válida") + qual;
    }
    if (!c.ambientes.isEmpty() && atividades(c).isEmpty())
        f << QStringLiteral("Descrição das Atividades");
    else if (atividades(c).size() > 999)
        f << QStringLiteral("Descrição das Atividades com até 999 caracteres");

    // Leiaute S-1.3, S-2240 agNoc (1 to 999), its conditions and epcEpi (NR-06, NR-09).
    static const QRegularExpression codigo(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{3}$"));
    if (c.agentes.isEmpty())
        f << QStringLiteral("ao menos um agente em \"Agentes Nocivos\" (%1 quando não há exposição)").arg(AgenteAusente);
    bool ausente = false;
    for (int i = 0; i < c.agentes.size(); ++i) {
        const AgenteS2240 &g = c.agentes[i];
        const QString qual = QStringLiteral(" (agente %1)").arg(i + 1);
        if (!codigo.match(g.codAgNoc).hasMatch()) {
            f << QStringLiteral("Código do Agente") + qual;
            continue;
        }
        if (g.codAgNoc == AgenteAusente) {
            ausente = true;
            continue;
        }
        if (exigeDescricao(g.codAgNoc))
            exige(g.dscAgNoc, QStringLiteral("Descrição do Agente") + qual);
        exige(g.tpAval, QStringLiteral("Tipo de Avaliação") + qual);
        if (g.tpAval == QLatin1String("1")) {
            exige(g.intConc, QStringLiteral("Intensidade/Concentração") + qual);
            if (exigeLimite(g.codAgNoc))
                exige(g.limTol, QStringLiteral("Limite de Tolerância") + qual);
            // Leiaute S-1.3, S-2240 agNoc/unMed: one of the units 1 to 30.
            const int un = g.unMed.toInt();
            if (g.unMed.isEmpty())
                f << QStringLiteral("Unidade de Medida") + qual;
            else if (un < 1 || un > 30 || QString::number(un) != g.unMed)
                f << QStringLiteral("Unidade de Medida de 1 a 30") + qual;
            exige(g.tecMedicao, QStringLiteral("Técnica de Medição") + qual);
        }
        // Leiaute S-1.3, S-2240 agNoc/nrProcJud: required of the agent included by a judicial
        // or administrative decision (optional for a condition begun before 22/01/2024),
        // for no other agent.
        if (g.codAgNoc == AgenteDecisaoJudicial) {
            if (g.nrProcJud.isEmpty() && c.dtIniCondicao >= InicioProcessoJudicialExigido)
                f << QStringLiteral("Nº do Processo Judicial") + qual;
        } else if (!g.nrProcJud.isEmpty()) {
            f << QStringLiteral("Nº do Processo Judicial só no agente %1").arg(AgenteDecisaoJudicial) + qual;
        }
        if (!g.nrProcJud.isEmpty() && !ProcessoJudicialValido(g.nrProcJud))
            f << QStringLiteral("Nº do Processo Judicial com 17, 20 ou 21 dígitos") + qual;
        // The effectiveness is a tick: unticked is a "N".
        exige(g.utilizEPC, QStringLiteral("Utiliza EPC") + qual);
        exige(g.utilizEPI, QStringLiteral("Utiliza EPI") + qual);
        if (g.utilizEPI == QLatin1String("2")) {
            // Leiaute S-1.3, S-2240 epcEpi/epi (1 to 50 with the EPI used), each its docAval.
            if (g.docAval.isEmpty())
                f << QStringLiteral("CA do EPI") + qual;
            else if (const auto problema = ProblemaCertificadosEpi(g.docAval))
                f << *problema + qual;
        }
    }
    if (ausente && c.agentes.size() > 1)
        f << QStringLiteral("só o agente %1 (ausência de agente nocivo) ou só os outros").arg(AgenteAusente);

    // Leiaute S-1.3, S-2240 respReg: the CPF always; the class council when there is a
    // harmful agent, named when it is "9" (other).
    const ResponsavelS2240 &r = c.responsavel;
    if (r.cpfResp.isEmpty())
        f << QStringLiteral("CPF do Responsável");
    else if (!soDigitos(r.cpfResp, 11) || !DigitoCPF(r.cpfResp, DocumentoCPF))
        f << QStringLiteral("CPF do Responsável válido (o informado, %1, tem dígito verificador errado)").arg(r.cpfResp);
    if (temAgenteNocivo(c)) {
        exige(r.ideOC, QStringLiteral("Órgão de Classe do Responsável"));
        exige(r.nrOC, QStringLiteral("Nº Inscrição do Responsável"));
        exige(r.ufOC, QStringLiteral("UF do Órgão de Classe"));
    }
    static const QStringList ufs = QStringLiteral("AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP "
                                                  "SE TO")
                                       .split(QLatin1Char(' '));
    if (!r.ufOC.isEmpty() && !ufs.contains(r.ufOC))
        f << QStringLiteral("UF do Órgão de Classe válida");
    if (r.ideOC == QLatin1String("9"))
        exige(r.dscOC, QStringLiteral("Sigla do Órgão de Classe"));
    if (c.observacao.trimmed().size() > 999)
        f << QStringLiteral("Observação com até 999 caracteres");
    return f;
}

void gravaS2240(ArquivoEvento &a, const CondicaoS2240 &c)
{
    // Group and key names of leiaute S-1.3, evtExpRisco.
    a.secao(QStringLiteral("evtExpRisco"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), c.indRetif);
    opcional(a, "nrRecibo", c.indRetif == QLatin1String("2") ? c.nrRecibo : QString());
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), c.cnpj.trimmed());
    a.separador();
    a.secao(QStringLiteral("ideVinculo"));
    a.chave(QStringLiteral("cpfTrab"), c.cpf);
    a.chave(QStringLiteral("matricula"), c.matricula);
    a.separador();
    a.secao(QStringLiteral("infoExpRisco"));
    a.chave(QStringLiteral("dtIniCondicao"), data(c.dtIniCondicao));
    if (avulso(c))
        opcional(a, "dtFimCondicao", data(c.dtFimCondicao));
    int n = 0;
    for (const AmbienteS2240 &amb : c.ambientes) {
        a.separador();
        a.secao(QStringLiteral("infoAmb") + StrZero(++n, 2));
        a.chave(QStringLiteral("localAmb"), amb.localAmb);
        a.chave(QStringLiteral("dscSetor"), amb.dscSetor);
        a.chave(QStringLiteral("tpInsc"), amb.tpInsc);
        a.chave(QStringLiteral("nrInsc"), amb.nrInsc);
    }
    a.separador();
    a.secao(QStringLiteral("infoAtiv"));
    a.chave(QStringLiteral("dscAtivDes"), atividades(c));
    n = 0;
    for (const AgenteS2240 &g : c.agentes) {
        const QString occ = StrZero(++n, 3);
        const bool ausente = g.codAgNoc == AgenteAusente;
        a.separador();
        a.secao(QStringLiteral("agNoc") + occ);
        a.chave(QStringLiteral("codAgNoc"), g.codAgNoc);
        // Leiaute S-1.3: no description, assessment nor protection for "no harmful agent".
        if (ausente)
            continue;
        opcional(a, "dscAgNoc", g.dscAgNoc);
        opcional(a, "tpAval", g.tpAval);
        if (g.tpAval == QLatin1String("1")) {
            opcional(a, "intConc", g.intConc);
            if (exigeLimite(g.codAgNoc))
                opcional(a, "limTol", g.limTol);
            opcional(a, "unMed", g.unMed);
            opcional(a, "tecMedicao", g.tecMedicao);
        }
        if (g.codAgNoc == AgenteDecisaoJudicial)
            opcional(a, "nrProcJud", g.nrProcJud);
        a.separador();
        a.secao(QStringLiteral("epcEpi") + occ);
        a.chave(QStringLiteral("utilizEPC"), g.utilizEPC);
        if (g.utilizEPC == QLatin1String("2"))
            a.chave(QStringLiteral("eficEpc"), simNao(g.eficEpc));
        a.chave(QStringLiteral("utilizEPI"), g.utilizEPI);
        if (g.utilizEPI != QLatin1String("2"))
            continue;
        a.chave(QStringLiteral("eficEpi"), simNao(g.eficEpi));
        int m = 0;
        for (const QString &ca : g.docAval) {
            a.separador();
            a.secao(QStringLiteral("epi") + occ + StrZero(++m, 2));
            a.chave(QStringLiteral("docAval"), ca);
        }
        a.separador();
        a.secao(QStringLiteral("epiCompl") + occ);
        for (int i = 0; i < 6; ++i)
            a.chave(QString::fromLatin1(RequisitosEpi[i]), simNao(g.requisitosEpi[i]));
    }
    const ResponsavelS2240 &r = c.responsavel;
    a.separador();
    a.secao(QStringLiteral("respReg01"));
    a.chave(QStringLiteral("cpfResp"), r.cpfResp);
    opcional(a, "ideOC", r.ideOC);
    if (r.ideOC == QLatin1String("9"))
        opcional(a, "dscOC", r.dscOC);
    opcional(a, "nrOC", r.nrOC);
    opcional(a, "ufOC", r.ufOC);
    if (!c.observacao.trimmed().isEmpty()) {
        a.separador();
        a.secao(QStringLiteral("obs"));
        a.chave(QStringLiteral("obsCompl"), c.observacao.trimmed());
    }
}

} // namespace zuzaz
