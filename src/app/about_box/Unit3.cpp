// Unit3: the about box and the program's icon. The notice of rights, the
// terms, the invitation and the contact address come from the build, so a
// distributor puts in their own without touching the source. The box is a
// child window of the main window, on X11 and on Wayland alike.
#include "app/about_box/Unit3.h"

#include <QAccessibleWidget>
#include <QDesktopServices>
#include <QFile>
#include <QFontMetrics>
#include <QMetaObject>
#include <QPixmap>
#include <QUrl>


#include <algorithm>
#include <string>

#include "ui/glyphs/resource_bitmap.h"

#if !defined(PIXMOOR_ABOUT_NOTICE) || !defined(PIXMOOR_ABOUT_TERMS) || \
    !defined(PIXMOOR_ABOUT_INVITATION) || !defined(PIXMOOR_ABOUT_CONTACT)
#error "The about box texts are settings of the build (PIXMOOR_ABOUT_* in CMakeLists.txt)"
#endif

Taboutdlg* aboutdlg = nullptr;

// The pictures are built into the library, which the linker would leave out
// of the program unless something refers to them. Outside every namespace,
// as the resource's registration function is declared there.
static void registerPictures()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(resources);
        return true;
    }();
    (void)registered;
}

namespace {

// The invitation ends in this many blanks and a full stop; the address
// stands in the room the blanks leave.
constexpr int kInvitationBlanks = 35;

pixmoor::Bitmap picture(const char* path)
{
    registerPictures();
    return loadResourceBitmap(QString::fromLatin1(path));
}

// What Label4 shows for its caption. The blanks after the first may not
// break, so the line breaks after the sentence and the second line starts
// with the gap; where the address is wider than the blanks, the gap grows
// to hold it, so the full stop never runs into it.
QString invitationOnScreen(const TLabel& invitation, const TLabel& address)
{
    QString text = QFile::decodeName(PIXMOOR_ABOUT_INVITATION);
    const QFontMetrics metrics(invitation.font());
    const QChar fixedBlank(0x00A0);
    const int blank = metrics.horizontalAdvance(fixedBlank);
    int blanks = kInvitationBlanks - 1;
    if (blank > 0) {
        const int room = address.sizeHint().width() + blank;
        blanks = std::max(blanks, (room + blank - 1) / blank);
    }
    text += QLatin1Char(' ');
    text += QString(blanks, fixedBlank);
    text += QLatin1Char('.');
    return text;
}

// The contact address: a plain label to the eye (its text is never read as
// markup), and to assistive technology a link that writes to the address.
class ContactLabel : public TLabel {
public:
    using TLabel::TLabel;
};

class ContactLinkAccessible : public QAccessibleWidget {
public:
    explicit ContactLinkAccessible(ContactLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return address();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    void doAction(const QString& actionName) override
    {
        if (actionName != QAccessibleActionInterface::pressAction())
            return;
        // The address as it stands, every character of it part of the
        // recipient, none taken for a query or an escape.
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(address(), QUrl::DecodedMode);
        // Opened from the event loop, after the caller has had its answer:
        // starting the mail program may take a while.
        QMetaObject::invokeMethod(
            widget(), [url] { QDesktopServices::openUrl(url); }, Qt::QueuedConnection);
    }

private:
    QString address() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* contactLinkFactory(const QString&, QObject* object)
{
    if (auto* label = dynamic_cast<ContactLabel*>(object))
        return new ContactLinkAccessible(label);
    return nullptr;
}

}  // namespace

QIcon ProgramIcon()
{
    const QImage image = pictureImage(picture(":/images/icon.bmp"), true);
    if (image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(image));
}

Taboutdlg::Taboutdlg(QWidget* parent) : TForm(parent)
{
    setCaption("About");
    setClientSize(329, 231);
    // Kept above the main window and placed by it, as the folder chooser is,
    // in the ordinary frame.
    setFollowsMainWindow(true);

    BitBtn1 = new TBitBtn(this);
    BitBtn1->setGeometry(124, 192, 81, 33);
    BitBtn1->setKind(bkOK);
    BitBtn1->OnClick = [this](QObject* sender) { BitBtn1Click(sender); };
    BitBtn1->setFocus();
    OnShow = [this](QObject*) { CreateControls(); };
}

// The box stays hidden until the about command, and the rest of it, two
// faces of their own sizes, texts laid out in them and pictures, cost a
// start-up more than the main window's controls do; nothing reads them
// before the box is shown, so they are made then, by its show handler.
void Taboutdlg::CreateControls()
{
    if (Image1)
        return;
    Image1 = new TImage(this);
    RxLabel1 = new TRxLabel(this);
    Label1 = new TLabel(this);
    Label2 = new TLabel(this);
    Image2 = new TImage(this);
    RxLabel2 = new TRxLabel(this);
    Panel1 = new TPanel(this);
    // Made after Label4, Label5 lies over it.
    Label3 = new TLabel(Panel1);
    Label4 = new TLabel(Panel1);
    static const bool linkInstalled = [] {
        QAccessible::installFactory(contactLinkFactory);
        return true;
    }();
    (void)linkInstalled;
    Label5 = new ContactLabel(Panel1);

    // Named for assistive technology, which has no other word for them.
    Image1->setAccessibleName(QStringLiteral("Pixmoor! icon"));
    Image2->setAccessibleName(QStringLiteral("Vorlix emblem"));

    Image1->setGeometry(16, 24, 33, 33);
    Image1->setTransparent(true);
    Image1->setPicture(picture(":/images/icon.bmp"));

    QFont title = font();
    title.setPixelSize(19);
    title.setBold(true);
    RxLabel1->setFont(title);
    RxLabel1->move(96, 8);
    RxLabel1->setCaption("Pixmoor!");

    Label2->move(138, 40);
    Label2->setCaption("Version " PIXMOOR_VERSION);

    Image2->setGeometry(280, 24, 33, 33);
    Image2->setTransparent(true);
    Image2->setPicture(picture(":/images/emblem.bmp"));

    Label1->move(55, 64);
    Label1->setCaption(PIXMOOR_ABOUT_NOTICE);

    QFont maker = font();
    maker.setPixelSize(13);
    RxLabel2->setFont(maker);
    RxLabel2->setCaption("Vorlix");
    // The maker's name follows the notice on its line; a notice longer than
    // the layout allowed for pushes it on rather than running under it.
    RxLabel2->move(std::max(175, Label1->x() + Label1->width() + 7), 61);

    Panel1->setGeometry(8, 88, 313, 97);
    Panel1->setCaption(" ");

    Label3->setAutoSize(false);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setGeometry(8, 6, 297, 57);
    Label3->setCaption(PIXMOOR_ABOUT_TERMS);

    // Its own colour on its own role, whatever role the ground would give it.
    QPalette navy = Label5->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    Label5->setPalette(navy);
    Label5->setForegroundRole(QPalette::WindowText);
    Label5->move(8, 77);
    Label5->setCaption(PIXMOOR_ABOUT_CONTACT);

    Label4->setAutoSize(false);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label4->setGeometry(8, 64, 289, 25);
    Label4->setCaption(std::string(PIXMOOR_ABOUT_INVITATION) + std::string(kInvitationBlanks, ' ') + ".");
    Label4->setText(invitationOnScreen(*Label4, *Label5));
}

void Taboutdlg::BitBtn1Click(QObject*)
{
    close();
}
