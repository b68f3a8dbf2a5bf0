#include "FeriasS2230.h"

#include "EnvioEvento.h"
#include "data/Sessao.h"
#include "payroll/ReciboFerias.h"
#include "platform/db/FbConnection.h"

#include <QDateTime>

namespace zuzaz {

DadosS2230Ferias LeDadosS2230Ferias(db::Connection &c, int matFun, const QDate &inig01, QString *pasta)
{
    DadosS2230Ferias d;
    d.inicio = inig01;
    const auto r = c.execute(QStringLiteral("SELECT E.VERSAOESOCIAL, E.CNPJ, F.CPF, F.PIS, F.ES2200_108, E.PASTASOCIAL "
                                            "FROM FUNCIONARIOS F JOIN EMPRESA E ON E.CODIGO = F.EMP "
                                            "WHERE F.CODIGO = ? AND F.EMP = ?"),
                             {matFun, sessao().CodEmpresa});
    if (r.rows.empty())
        return d;
    const db::Row &l = r.rows.front();
    d.versao = l[0].toString();
    d.cnpj = l[1].toString();
    d.cpf = l[2].toString();
    d.pis = l[3].toString();
    d.matricula = l[4].toString();
    if (pasta)
        *pasta = l[5].toString().trimmed();
    return d;
}

void EscreveS2230Ferias(ArquivoEvento &arq, const DadosS2230Ferias &d)
{
    auto vazias = [&](std::initializer_list<const char *> chaves) {
        for (const char *k : chaves)
            arq.chave(QString::fromLatin1(k), QString());
    };
    arq.secao(QStringLiteral("evtAfastTemp"));
    arq.chave(QStringLiteral("Sequencial"), QStringLiteral("0"));
    arq.separador();
    arq.secao(QStringLiteral("ideEvento"));
    arq.chave(QStringLiteral("indRetif"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrRecibo"), QString());
    arq.chave(QStringLiteral("tpAmb"), QStringLiteral("1"));
    arq.chave(QStringLiteral("procEmi"), QStringLiteral("1"));
    arq.chave(QStringLiteral("verProc"), d.versao);
    arq.separador();
    arq.secao(QStringLiteral("ideEmpregador"));
    arq.chave(QStringLiteral("tpInsc"), QStringLiteral("1"));
    arq.chave(QStringLiteral("nrInsc"), d.cnpj);
    arq.separador();
    arq.secao(QStringLiteral("ideVinculo"));
    arq.chave(QStringLiteral("cpfTrab"), d.cpf);
    arq.chave(QStringLiteral("nisTrab"), d.pis);
    arq.chave(QStringLiteral("matricula"), d.matricula);
    arq.chave(QStringLiteral("codCateg"), QString());
    arq.separador();
    arq.secao(QStringLiteral("iniAfastamento"));
    arq.chave(QStringLiteral("dtIniAfast"), d.inicio.toString(QStringLiteral("dd/MM/yyyy")));
    arq.chave(QStringLiteral("codMotAfast"), QStringLiteral("15"));
    arq.chave(QStringLiteral("infoMesmoMtv"), QStringLiteral("N"));
    vazias({"tpAcidTransito", "observacao"});
    arq.separador();
    arq.secao(QStringLiteral("infoAtestado1"));
    vazias({"codCID", "qtDiasAfast"});
    arq.separador();
    arq.secao(QStringLiteral("emitente1"));
    vazias({"nmEmit", "ideOC", "nrOc", "ufOC"});
    arq.separador();
    arq.secao(QStringLiteral("infoCessao"));
    vazias({"cnpjCess", "infOnus"});
    arq.separador();
    arq.secao(QStringLiteral("infoMandSind"));
    vazias({"cnpjSind", "infOnusRemun"});
    arq.separador();
    arq.secao(QStringLiteral("infoRetif"));
    vazias({"origRetif", "tpProc", "nrProc"});
    arq.separador();
    arq.secao(QStringLiteral("fimAfastamento"));
    arq.linha(QStringLiteral("dtTermAfast=  "));
}

EnvioS2230Ferias EnviaS2230Ferias(db::Connection &c, int matFun, const QDate &inig01, monitor::Espera &espera)
{
    EnvioS2230Ferias r;
    QString pasta;
    const DadosS2230Ferias dados = LeDadosS2230Ferias(c, matFun, inig01, &pasta);
    const auto rec = c.execute(QStringLiteral("SELECT DATA_AVISO FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? "
                                              "AND INIG01 = ?"),
                               {matFun, sessao().CodEmpresa, inig01});
    const QDate aviso = rec.rows.empty() || rec.rows[0][0].isNull() ? inig01.addDays(-30) : rec.rows[0][0].toDate();

    if (!pasta.isEmpty()) {
        monitor::VarianteEnvio v;
        v.apagar = monitor::VarianteEnvio::Apagar::ApagaArquivo;
        v.aguardar = monitor::VarianteEnvio::Aguardar::Simples;
        v.pausa = monitor::pausaDoEvento(QStringLiteral("S2230"));
        ArquivoEvento arq;
        const monitor::Envio envio = monitor::enviaEvento(
            pasta, QStringLiteral("S2230"), v, [] { return true; }, arq,
            [&](ArquivoEvento &a) {
                EscreveS2230Ferias(a, dados);
                return true;
            },
            espera);
        r.retorno = envio.resposta.linhas;
        if (envio.respondido() && envio.resposta.temProtocolo)
            r.protocolo = envio.resposta.protocolo.trimmed();
    }

    const QDateTime agora = QDateTime::currentDateTime();
    c.execute(QStringLiteral("INSERT INTO ES_CONTROLE (ARQUIVO, EVENTO, DATA_ENV, HORA_ENV, NOME_XML, PROTOCOLO, MATFUN, "
                             "PERAPUR, RETORNO, MESANO, CODUSU) VALUES ('S-2230', 'S-2230', ?, ?, '', ?, ?, '', ?, ?, ?)"),
              {agora.date(), agora.time(), r.protocolo, matFun, r.retorno.join(QStringLiteral("\r\n")),
               MesAnoAvisoFerias(aviso), sessao().CodUsuario});
    r.mensagem = r.protocolo.isEmpty()
                     ? QStringLiteral("Evento S-2230 Aviso de Férias não enviado ao esocial envie no modulo do eSocial")
                     : QStringLiteral("Evento S-2230 Aviso de Férias enviado ao esocial consulte situação no modulo do eSocial");
    return r;
}

} // namespace zuzaz
