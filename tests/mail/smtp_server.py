"""A local SMTP server for the mail tests: STARTTLS required, sign-in required over TLS.

Arguments: folder certificate key user password. Prints its port, then stores each message
it accepts as <n>.json in the folder, until its standard input closes.
"""
import base64, email, email.policy, json, os, socket, ssl, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

folder, cert, key, user, password = sys.argv[1:6]


class Handler:
    count = 0

    async def handle_DATA(self, server, session, envelope):
        Handler.count += 1
        msg = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        parts = [p for p in msg.walk() if not p.is_multipart()]
        record = {
            "from": envelope.mail_from,
            "rcpt": envelope.rcpt_tos,
            "tls": session.ssl is not None,
            "authenticated": bool(session.authenticated),
            "headers": [[k, str(v)] for k, v in msg.items()],
            "body": parts[0].get_content(),
            "attachments": [[p.get_filename(), base64.b64encode(p.get_payload(decode=True)).decode(),
                             p.get_content_type()]
                            for p in parts[1:]],
        }
        with open(os.path.join(folder, "%d.json" % Handler.count), "w", encoding="utf-8") as f:
            json.dump(record, f)
        return "250 Message accepted"


def authenticate(server, session, envelope, mechanism, data):
    ok = isinstance(data, LoginPassword) and data.login.decode() == user and data.password.decode() == password
    return AuthResult(success=ok, handled=False)  # the server answers a refusal itself


context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
context.load_cert_chain(cert, key)
with socket.socket() as s:
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
controller = Controller(Handler(), hostname="127.0.0.1", port=port, tls_context=context,
                        require_starttls=True, authenticator=authenticate, auth_required=True,
                        auth_require_tls=True)
controller.start()
print(port, flush=True)
sys.stdin.read()
controller.stop()
