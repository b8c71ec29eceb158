// A session manager for tests: a real XSMP server over ICE, on every transport libICE offers
// (local, unix, inet, inet6), that any client may join without authentication.
//
// Standard output: first the address list, as SESSION_MANAGER takes it; then "registered" each
// time a client has joined, "save-done" each time a client has finished a save, "closed" each
// time a client has closed its connection as the protocol asks, "lost" each time a client's
// connection broke without that, and "sent" once a command's messages are written. Standard
// input, a command a line:
//   die                     ends the session of every client (what a logout ends with)
//   save local|global|both  asks every client to save, without a shutdown
//   drop                    closes every client's connection without a word, as a broken one ends
// It ends when its standard input closes, or after two minutes whatever happens.
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<SmsConn> clients;

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

Bool AnyHost(char*) { return True; }

Status RegisterClient(SmsConn conn, SmPointer, char*) {
    char* id = SmsGenerateClientID(conn);
    const Status replied = SmsRegisterClientReply(conn, id ? id : const_cast<char*>("test-client"));
    free(id);
    clients.push_back(conn);
    Say("registered");
    return replied;
}

void SaveYourselfDone(SmsConn, SmPointer, Bool) { Say("save-done"); }

void Forget(SmsConn conn) {
    for (size_t i = 0; i < clients.size(); ++i)
        if (clients[i] == conn) clients.erase(clients.begin() + long(i));
}

void CloseConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(conn);
    Forget(conn);
    SmsCleanUp(conn);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    Say("closed");
}

void InteractRequest(SmsConn, SmPointer, int) {}
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void SaveYourselfPhase2Request(SmsConn, SmPointer) {}
void SetProperties(SmsConn, SmPointer, int count, SmProp** properties) {
    for (int i = 0; i < count; ++i) SmFreeProperty(properties[i]);
    free(properties);
}
void DeleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i) free(names[i]);
    free(names);
}
void GetProperties(SmsConn conn, SmPointer) { SmsReturnProperties(conn, 0, nullptr); }

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**) {
    std::memset(callbacks, 0, sizeof *callbacks);
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = SaveYourselfPhase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    return 1;
}

// A client that went away without a word: the connection goes, and the program goes on.
void QuietIOError(IceConn) {}

void Command(const std::string& line) {
    if (line == "die") {
        for (SmsConn conn : clients) SmsDie(conn);
    } else if (line.rfind("save ", 0) == 0) {
        const std::string kind = line.substr(5);
        const int type = kind == "local" ? SmSaveLocal : kind == "global" ? SmSaveGlobal : SmSaveBoth;
        for (SmsConn conn : clients) SmsSaveYourself(conn, type, False, SmInteractStyleNone, False);
    } else if (line == "drop") {
        // Its own side then fails too, and the connection goes as a broken one does.
        for (SmsConn conn : clients) shutdown(IceConnectionNumber(SmsGetIceConnection(conn)), SHUT_RDWR);
    }
    for (SmsConn conn : clients) IceFlush(SmsGetIceConnection(conn));
    Say("sent");
}

}  // namespace

int main() {
    alarm(120);
    // A client that went away fails a write; it does not end the manager.
    signal(SIGPIPE, SIG_IGN);
    char error[256] = "";
    IceSetIOErrorHandler(QuietIOError);
    if (!SmsInitialize("plumdrop-test", "1.0", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "cannot start: %s\n", error);
        return 1;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "cannot listen: %s\n", error);
        return 1;
    }
    for (int i = 0; i < count; ++i) IceSetHostBasedAuthProc(listeners[i], AnyHost);
    char* addresses = IceComposeNetworkIdList(count, listeners);
    Say(addresses);
    free(addresses);

    std::vector<IceConn> connections;  // accepted: in their set-up, or a client's
    std::string input;
    for (;;) {
        std::vector<pollfd> fds{{STDIN_FILENO, POLLIN, 0}};
        for (int i = 0; i < count; ++i) fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        for (IceConn conn : connections) fds.push_back({IceConnectionNumber(conn), POLLIN, 0});
        if (poll(fds.data(), fds.size(), -1) < 0) continue;

        if (fds[0].revents) {
            char buffer[256];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) break;
            input.append(buffer, size_t(got));
            for (size_t end; (end = input.find('\n')) != std::string::npos;) {
                Command(input.substr(0, end));
                input.erase(0, end + 1);
            }
        }
        std::vector<IceConn> ready;
        for (size_t i = size_t(1 + count); i < fds.size(); ++i)
            if (fds[i].revents) ready.push_back(connections[i - size_t(1 + count)]);
        for (int i = 0; i < count; ++i) {
            if (!fds[size_t(1 + i)].revents) continue;
            IceAcceptStatus status;
            if (IceConn conn = IceAcceptConnection(listeners[i], &status); conn && status == IceAcceptSuccess)
                connections.push_back(conn);
        }
        for (IceConn conn : ready) {
            switch (IceProcessMessages(conn, nullptr, nullptr)) {
                case IceProcessMessagesIOError:
                    for (SmsConn client : std::vector<SmsConn>(clients)) {
                        if (SmsGetIceConnection(client) != conn) continue;
                        Forget(client);
                        SmsCleanUp(client);
                        Say("lost");
                    }
                    IceSetShutdownNegotiation(conn, False);
                    IceCloseConnection(conn);
                    std::erase(connections, conn);
                    break;
                case IceProcessMessagesConnectionClosed:  // closed by its client's farewell
                    std::erase(connections, conn);
                    break;
                case IceProcessMessagesSuccess: break;
            }
        }
    }
    IceFreeListenObjs(count, listeners);
    return 0;
}
