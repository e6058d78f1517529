// The toolkit's floor for start-up: a minimal Qt Widgets program that shows one small
// dialog, as Kelvane's first dialog is, and nothing else.

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QDialog dialogue;
    dialogue.setWindowTitle(QStringLiteral("Plancher"));
    auto* disposition = new QVBoxLayout(&dialogue);
    disposition->addWidget(new QLabel(QStringLiteral("Une petite boîte de dialogue")));
    disposition->addWidget(new QPushButton(QStringLiteral("OK")));
    dialogue.resize(328, 164);
    return dialogue.exec();
}
