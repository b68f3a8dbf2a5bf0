#include "EventoS2220.h"

#include "data/RotinasTexto.h"

namespace zuzaz {

namespace {

QString data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

QString codigoOrgaoClasse(const QString &orgClasse)
{
    const QString c = orgClasse.trimmed();
    if (c == QLatin1String("0"))
        return QStringLiteral("1");
    if (c == QLatin1String("1"))
        return QStringLiteral("2");
    if (c == QLatin1String("2"))
        return QStringLiteral("3");
    return QString();
}

QString resultadoAso(const QString &resultado)
{
    const QString r = resultado.trimmed().toUpper();
    if (r == QLatin1String("A"))
        return QStringLiteral("1");
    if (r == QLatin1String("I"))
        return QStringLiteral("2");
    return QString();
}

void gravaS2220(ArquivoEvento &a, const MonitoramentoS2220 &m)
{
    a.secao(QStringLiteral("evtMonit"));
    a.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    a.separador();
    a.secao(QStringLiteral("ideEvento"));
    a.chave(QStringLiteral("indRetif"), m.indRetif);
    a.chave(QStringLiteral("nrRecibo"), QString());
    a.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    a.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    a.chave(QStringLiteral("verProc"), versaoEmissor());
    a.separador();
    a.secao(QStringLiteral("ideEmpregador"));
    a.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    a.chave(QStringLiteral("nrInsc"), m.cnpj);
    a.separador();
    a.secao(QStringLiteral("ideVinculo"));
    a.chave(QStringLiteral("cpfTrab"), m.cpf);
    a.chave(QStringLiteral("matricula"), m.matricula);
    a.separador();
    a.secao(QStringLiteral("exMedOcup"));
    a.chave(QStringLiteral("tpExameOcup"), m.tpExameOcup);
    a.separador();
    a.secao(QStringLiteral("aso"));
    a.chave(QStringLiteral("dtAso"), data(m.dtAso));
    a.chave(QStringLiteral("resAso"), m.resAso);
    int n = 0;
    for (const ExameS2220 &e : m.exames) {
        a.separador();
        a.secao(QStringLiteral("exame") + StrZero(++n, 2));
        a.chave(QStringLiteral("dtExm"), data(e.dtExm));
        a.chave(QStringLiteral("procRealizado"), e.procRealizado);
        a.chave(QStringLiteral("obsProc"), e.obsProc);
        a.chave(QStringLiteral("ordExame"), e.ordExame);
        a.chave(QStringLiteral("indResult"), e.indResult);
    }
    a.separador();
    a.secao(QStringLiteral("medico"));
    a.chave(QStringLiteral("nmMed"), m.medico.nome);
    a.chave(QStringLiteral("nrCRM"), m.medico.nrOC);
    a.chave(QStringLiteral("ufCRM"), m.medico.ufOC);
    if (!m.respMonit.vazio()) {
        a.separador();
        a.secao(QStringLiteral("respMonit"));
        a.chave(QStringLiteral("cpfResp"), m.respMonit.cpf);
        a.chave(QStringLiteral("nmResp"), m.respMonit.nome);
        a.chave(QStringLiteral("nrCRM"), m.respMonit.nrOC);
        a.chave(QStringLiteral("ufCRM"), m.respMonit.ufOC);
    }
}

} // namespace zuzaz
