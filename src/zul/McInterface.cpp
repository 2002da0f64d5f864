/// @file Base of the motion plug-ins.
#include "zul/McInterface.h"

namespace zul {

McInterface::McInterface() { m_node.owner = this; }

McInterface::~McInterface() { unlinkPlug(); }

void McInterface::init(MatrixControl*) {}

void McInterface::update(float) {}

void McInterface::unlinkPlug() {
  m_node.prev->next = m_node.next;
  m_node.next->prev = m_node.prev;
  m_node.next = m_node.prev = &m_node;
}

}  // namespace zul
