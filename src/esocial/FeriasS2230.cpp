#include "FeriasS2230.h"

#include "CamposEvento.h"
#include "EnvioEvento.h"
#include "EventoS2230.h"
#include "data/Sessao.h"
#include "payroll/ReciboFerias.h"
#include "platform/db/FbConnection.h"

#include <QDateTime>

namespace zuzaz {

DadosS2230Ferias LeDadosS2230Ferias(db::Connection &c, int matFun, const QDate &inig01, QString *pasta)
{
    DadosS2230Ferias d;
    d.inicio = inig01;
    const auto r = c.execute(QStringLiteral("SELECT E.VERSAOESOCIAL, E.CNPJ, F.CPF, F.PIS, F.ES2200_108, E.PASTASOCIAL, "
                                            "F.NOME "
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
    d.nome = l[6].toString().trimmed();
    return d;
}

QStringList FaltasS2230Ferias(const DadosS2230Ferias &d)
{
    QStringList f;
    faltasDocumentosTrabalhador(f, d.cnpj, d.cpf.trimmed());
    if (d.matricula.trimmed().isEmpty())
        f << QStringLiteral("Matrícula eSocial do funcionário");
    return f;
}

void EscreveS2230Ferias(ArquivoEvento &arq, const DadosS2230Ferias &d)
{
    AfastamentoS2230 a;
    a.verProc = d.versao;
    a.cnpj = d.cnpj;
    a.cpf = d.cpf;
    a.pis = d.pis;
    a.matricula = d.matricula;
    a.dtIniAfast = d.inicio;
    a.codMotAfast = QStringLiteral("15");
    a.infoMesmoMtv = QStringLiteral("N");
    gravaS2230(arq, a);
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
    // eSocial refuses the event of a wrong CPF or CNPJ: nothing goes out, nothing is logged.
    if (const QStringList faltas = FaltasS2230Ferias(dados); !faltas.isEmpty()) {
        r.mensagem = QStringLiteral("Evento S-2230 Aviso de Férias do funcionário %1 - %2 não enviado ao esocial: "
                                    "corrija no cadastro %3.")
                         .arg(QString::number(matFun), dados.nome, faltas.join(QStringLiteral(", ")));
        return r;
    }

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
