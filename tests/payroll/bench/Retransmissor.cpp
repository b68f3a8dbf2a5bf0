/*
 * Relays TCP connections over loopback and holds back what passes through. The constructor binds a
 * port and starts the accepting thread; that thread opens an onward connection for a client and
 * starts two forwarding threads, one per direction. The socket and thread lists belong to the
 * accepting thread until the destructor has joined it, which is why they have no lock.
 */
#include "Retransmissor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace zuzaz::test {

namespace {

// Without this the kernel may keep a small write back until earlier data is acknowledged, adding
// waits to the configured delay.
void semAtrasoDeNagle(int s)
{
    int um = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
}

} // namespace

Retransmissor::Retransmissor(int portaDestino, std::chrono::microseconds atraso)
    : m_portaDestino(portaDestino)
    , m_atraso(atraso)
{
    m_escuta = socket(AF_INET, SOCK_STREAM, 0);
    if (m_escuta < 0)
        throw std::runtime_error("retransmissor: socket");
    int um = 1;
    setsockopt(m_escuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose, so the number is known only once getsockname reads it back.
    a.sin_port = 0;
    if (bind(m_escuta, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0 || listen(m_escuta, 16) != 0)
        throw std::runtime_error("retransmissor: bind/listen");
    socklen_t n = sizeof a;
    getsockname(m_escuta, reinterpret_cast<sockaddr *>(&a), &n);
    m_porta = ntohs(a.sin_port);
    m_aceitador = std::thread([this] { aceita(); });
}

Retransmissor::~Retransmissor()
{
    m_parar = true;
    shutdown(m_escuta, SHUT_RDWR);
    close(m_escuta);
    m_aceitador.join();
    // Shutdown wakes the threads blocked in recv. The descriptors are closed only after the joins,
    // so no forwarding thread can use a number already given to another socket.
    for (int s : m_sockets)
        shutdown(s, SHUT_RDWR);
    for (std::thread &t : m_fios)
        t.join();
    for (int s : m_sockets)
        close(s);
}

void Retransmissor::aceita()
{
    while (!m_parar) {
        pollfd p{m_escuta, POLLIN, 0};
        // The 100 ms limit bounds how long the loop goes without looking at m_parar.
        if (poll(&p, 1, 100) <= 0)
            continue;
        const int cliente = accept(m_escuta, nullptr, nullptr);
        if (cliente < 0)
            continue;
        const int servidor = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(m_portaDestino));
        if (servidor < 0 || connect(servidor, reinterpret_cast<sockaddr *>(&a), sizeof a) != 0) {
            close(cliente);
            if (servidor >= 0)
                close(servidor);
            continue;
        }
        semAtrasoDeNagle(cliente);
        semAtrasoDeNagle(servidor);
        m_sockets.push_back(cliente);
        m_sockets.push_back(servidor);
        m_fios.emplace_back([this, cliente, servidor] { encaminha(cliente, servidor, true); });
        m_fios.emplace_back([this, cliente, servidor] { encaminha(servidor, cliente, false); });
    }
}

// Each message read is written on after the delay counted from its arrival, so a burst
// is not held once per piece: the link's latency, not a narrower pipe.
void Retransmissor::encaminha(int de, int para, bool doCliente)
{
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const ssize_t lidos = recv(de, buffer.data(), buffer.size(), 0);
        if (lidos <= 0)
            break;
        const auto chegada = std::chrono::steady_clock::now();
        if (doCliente)
            m_mensagens.fetch_add(1, std::memory_order_relaxed);
        std::this_thread::sleep_until(chegada + m_atraso);
        // send may take fewer bytes than offered, so the rest is sent from where it stopped.
        for (ssize_t enviados = 0; enviados < lidos;) {
            const ssize_t n = send(para, buffer.data() + enviados, size_t(lidos - enviados), MSG_NOSIGNAL);
            if (n <= 0)
                return;
            enviados += n;
        }
    }
    // Passes the end of stream on as a half-close: the opposite direction can still deliver its
    // remaining data.
    shutdown(para, SHUT_WR);
}

} // namespace zuzaz::test
